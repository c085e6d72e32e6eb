/*
 * Checks when component hooks run, how nodes are found and how world transforms follow their
 * parents. Recorder components write their hooks to a shared journal, which the tests clear before
 * the part they want to compare. Awake and OnEnable happen as soon as a component is active, Start
 * waits for a step, and destruction is carried out in a step. The later tests guard data that the
 * engine keeps between calls, namely the frame's component list and the world matrices, by
 * changing a tree and reading it again.
 */
#include "Recorder.h"
#include "engine/core/FrameLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace engine;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() {
        // The scene needs no content of its own; the tests create their nodes in it.
        loop.Scenes().Register("Start", [](Scene&) {});
        loop.Scenes().LoadScene("Start");
    }
    Scene& Active() { return *loop.Scenes().ActiveScene(); }

    // Before the loop: the loop's teardown still writes to it.
    std::vector<std::string> journal;
    FrameLoop loop;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderAcrossFramesActivationAndDestroy) {
    Node* node = Active().CreateNode("Hero");
    node->AddComponent<Recorder>(journal, "a");
    // Both hooks run inside AddComponent, before any step; Start appears with the first step and
    // is not repeated in the second.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));

    loop.Step(0.1f);
    loop.Step(0.1f);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                "a.LateUpdate"}));

    journal.clear();
    node->SetActive(false);
    loop.Step(0.1f);
    node->SetActive(true);
    // Each SetActive call writes its hook at once. The step between them adds nothing, and waking
    // again repeats neither Awake nor Start.
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnEnable"}));

    journal.clear();
    NodeRef ref = node->Ref();
    node->Destroy();
    // Destroy merely marks the node, so until the next step no hook has run and references to it
    // still hold.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(ref);
    loop.Step(0.1f);
    // The step that removes the node gives it no last Update or LateUpdate.
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InactiveNodesWakeOnFirstActivationAndParentsCascade) {
    Node* parent = Active().CreateNode("Parent");
    // Deactivated before anything is added, so the recorders below get no Awake until their node
    // first becomes active.
    parent->SetActive(false);
    Node* child = parent->CreateChild("Child");
    Node* hidden = parent->CreateChild("Hidden");
    hidden->SetActive(false);
    child->AddComponent<Recorder>(journal, "child");
    hidden->AddComponent<Recorder>(journal, "hidden");
    loop.Step(0.1f);
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    // The hidden node is still switched off by its own flag, so activating its parent does not
    // wake it.
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable"}));
    EXPECT_TRUE(child->IsActiveInHierarchy());
    EXPECT_FALSE(hidden->IsActiveInHierarchy());

    journal.clear();
    parent->SetActive(false);
    // Nothing is written for the hidden recorder: it was not enabled, so there is nothing to
    // disable.
    EXPECT_EQ(journal, (Journal{"child.OnDisable"}));
    // A node's own flag is unchanged by its parent; only the state in the hierarchy follows.
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsNode) {
    Node* node = Active().CreateNode("Node");
    auto* recorder = node->AddComponent<Recorder>(journal, "a");
    // Disabling before the first step withholds Start as well as Update, though Awake and OnEnable
    // have already run.
    recorder->SetEnabled(false);
    loop.Step(0.1f);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    EXPECT_FALSE(recorder->IsActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredAndSkipsTheVictim) {
    Node* killer = Active().CreateNode("Killer");
    Node* victim = Active().CreateNode("Victim");
    Node* victimChild = victim->CreateChild("Child");
    auto* recorder = killer->AddComponent<Recorder>(journal, "killer");
    victim->AddComponent<Recorder>(journal, "victim");
    victimChild->AddComponent<Recorder>(journal, "child");
    // Runs in the middle of the Update phase, when the victims have started but their turn has not
    // come yet.
    recorder->onUpdate = [victim, victimChild] {
        victimChild->Destroy();
        victim->Destroy();
    };
    journal.clear();
    loop.Step(0.1f);
    // All Starts come before the first Update. The two victims then miss Update and LateUpdate,
    // and their teardown at the end of the step follows the order of the Destroy calls.
    EXPECT_EQ(journal,
              (Journal{"killer.Start", "victim.Start", "child.Start", "killer.Update", "killer.LateUpdate",
                       "child.OnDisable", "child.OnDestroy", "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_EQ(Active().Find("Victim"), nullptr);
}

// Only the components that override a phase are called for it; the others stay in the others.
class LateOnly : public Component {
public:
    int starts = 0;
    int lateUpdates = 0;

protected:
    void Start() override { ++starts; }
    void LateUpdate() override { ++lateUpdates; }
};

// Keeps the names of the recorders that were updated, in order. The test for ".Update" includes
// the dot, so "child.LateUpdate" does not match, and cutting its 7 characters turns "child.Update"
// into "child".
Journal Updates(const Journal& journal) {
    Journal updates;
    for (const std::string& entry : journal)
        if (entry.ends_with(".Update"))
            updates.push_back(entry.substr(0, entry.size() - 7));
    return updates;
}

// The frame keeps its list of components between frames: every change of activation, parent,
// order or components must still reach it.
TEST_F(LifecycleTest, TheFrameFollowsActivationParentsAndOrderInTreeOrder) {
    Node* parent = Active().CreateNode("Parent");
    Node* child = parent->CreateChild("Child");
    Node* sibling = Active().CreateNode("Sibling");
    Node* last = Active().CreateNode("Last");
    child->AddComponent<Recorder>(journal, "child");
    sibling->AddComponent<Recorder>(journal, "sibling");
    last->AddComponent<Recorder>(journal, "last");
    // Sits on a node that stays active through all the changes, so it must get one LateUpdate per
    // frame, whatever happens around it.
    auto* lateOnly = last->AddComponent<LateOnly>();
    struct Change {
        const char* what;
        std::function<void()> apply;
        Journal updated;
    };
    // The changes build on one another, so each expected list assumes the tree left by the entries
    // before it. Updates go depth first: a node, then its children, then its next sibling.
    const std::vector<Change> changes = {
        {"as built", [] {}, {"child", "sibling", "last"}},
        {"parent deactivated", [&] { parent->SetActive(false); }, {"sibling", "last"}},
        {"parent activated again", [&] { parent->SetActive(true); }, {"child", "sibling", "last"}},
        {"child moved under the sibling", [&] { child->SetParent(sibling); }, {"sibling", "child", "last"}},
        {"new parent deactivated", [&] { sibling->SetActive(false); }, {"last"}},
        {"new parent activated again", [&] { sibling->SetActive(true); }, {"sibling", "child", "last"}},
        {"last made first", [&] { last->SetAsFirstSibling(); }, {"last", "sibling", "child"}},
        {"a component disabled",
         [&] { sibling->GetComponent<Recorder>()->SetEnabled(false); },
         {"last", "child"}},
        {"a component added",
         [&] { parent->AddComponent<Recorder>(journal, "parent"); },
         {"last", "parent", "child"}},
        {"a node destroyed", [&] { child->Destroy(); }, {"last", "parent"}},
    };
    int frames = 0;
    for (const Change& change : changes) {
        change.apply();
        // Cleared after the change, so that hooks run by the change itself are not mixed with
        // those of the frame.
        journal.clear();
        loop.Step(0.1f);
        ++frames;
        EXPECT_EQ(Updates(journal), change.updated) << change.what;
    }
    EXPECT_EQ(lateOnly->starts, 1);
    // One missed or doubled call in any of the frames would break this equality.
    EXPECT_EQ(lateOnly->lateUpdates, frames);
}

TEST_F(LifecycleTest, ComponentsAddedOrWokenInAFrameJoinTheNextOneButEnablingActsAtOnce) {
    Node* first = Active().CreateNode("First");
    Node* host = Active().CreateNode("Host");
    Node* sleeping = Active().CreateNode("Sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>(journal, "woken");
    auto* trigger = first->AddComponent<Recorder>(journal, "first");
    auto* stopped = host->AddComponent<Recorder>(journal, "stopped");
    auto* dozing = host->AddComponent<Recorder>(journal, "dozing");
    dozing->SetEnabled(false);
    // Lets the existing components start first, so the next step shows nothing but the effect of
    // the changes made inside it.
    loop.Step(0.1f);
    bool changed = false;
    trigger->onUpdate = [&] {
        // True from the second call on, so the changes are made once; otherwise each frame would
        // add one more recorder.
        if (std::exchange(changed, true))
            return;
        host->AddComponent<Recorder>(journal, "added");
        sleeping->SetActive(true);
        stopped->SetEnabled(false);
        dozing->SetEnabled(true);
    };
    journal.clear();
    loop.Step(0.1f);
    // The host comes after the first node, so both of its switches take effect in this same frame:
    // "stopped" drops out and "dozing" joins. The added and the woken recorder have to wait.
    EXPECT_EQ(Updates(journal), (Journal{"first", "dozing"}));
    journal.clear();
    loop.Step(0.1f);
    // The newcomers take their places in tree order: "added" after the host's earlier components,
    // "woken" on the node behind it.
    EXPECT_EQ(Updates(journal), (Journal{"first", "dozing", "added", "woken"}));
}

TEST_F(LifecycleTest, ApplicationFocusReachesActiveComponents) {
    Active().CreateNode("On")->AddComponent<Recorder>(journal, "on");
    Node* off = Active().CreateNode("Off");
    off->AddComponent<Recorder>(journal, "off");
    off->SetActive(false);
    journal.clear();
    loop.SetApplicationFocus(false);
    loop.SetApplicationFocus(true);
    // Focus changes are delivered at once, without a step, and the inactive node receives neither.
    EXPECT_EQ(journal, (Journal{"on.Blur", "on.Focus"}));
}

class Marker : public Component {};
class OtherMarker : public Component {};

TEST_F(LifecycleTest, FindsNodesByPathAndNameAndComponentsByType) {
    Node* canvas = Active().CreateNode("Canvas");
    Node* login = canvas->CreateChild("LoginUI");
    Node* button = login->CreateChild("BtnLogin");
    // Inactive on purpose: the lookups by path and name still find it, while the search for a
    // component in children skips it unless told to include inactive nodes.
    button->SetActive(false);
    auto* marker = button->AddComponent<Marker>();

    EXPECT_EQ(Active().Find("Canvas/LoginUI/BtnLogin"), button);
    EXPECT_EQ(canvas->Find("LoginUI/BtnLogin"), button);
    EXPECT_EQ(canvas->Find("LoginUI/Missing"), nullptr);
    // An empty path finds nothing, not the node itself.
    EXPECT_EQ(canvas->Find(""), nullptr);
    EXPECT_EQ(canvas->FindDeep("BtnLogin"), button);
    EXPECT_EQ(button->Path(), "Canvas/LoginUI/BtnLogin");
    EXPECT_EQ(button->GetComponent<Marker>(), marker);
    EXPECT_EQ(button->GetComponent<OtherMarker>(), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Marker>(true), marker);
}

TEST_F(LifecycleTest, WorldTransformComposesParentRotationScaleAndReparenting) {
    Node* parent = Active().CreateNode("Parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Node* child = parent->CreateChild("Child");
    child->SetLocalPosition({0, 0, 1});

    Vec3 world = child->WorldPosition();
    // Scale comes first, then rotation, then translation: (0, 0, 1) grows to (0, 0, 2), the turn
    // of 90 degrees about y makes it (2, 0, 0), and the parent's 10 gives 12.
    EXPECT_NEAR(world.x, 12, 1e-4);
    EXPECT_NEAR(world.y, 0, 1e-4);
    EXPECT_NEAR(world.z, 0, 1e-4);

    Node* other = Active().CreateNode("Other");
    other->SetLocalPosition({0, 5, 0});
    // Passing true keeps the place in the world, so the local position is recomputed: under a
    // parent at y = 5, a world y of 0 becomes -5.
    child->SetParent(other, true);
    EXPECT_EQ(child->Parent(), other);
    EXPECT_NEAR(child->WorldPosition().x, 12, 1e-4);
    EXPECT_NEAR(child->LocalPosition().y, -5, 1e-4);
    EXPECT_EQ(parent->ChildCount(), 0u);
}

// Compares by distance with a small tolerance, because rotations leave rounding errors that exact
// equality would reject.
bool Near(Vec3 a, Vec3 b) {
    return Vec3::Distance(a, b) < 1e-4f;
}

// The world matrix and rotation are kept between calls: every change along the chain must still
// reach them, also when only one of them was read since the last change.
TEST_F(LifecycleTest, AKeptWorldTransformFollowsEveryChangeAboveIt) {
    // Handed to the changes as references, since every change runs on a newly built set of nodes.
    struct Chain {
        Node& grandparent;
        Node& parent;
        Node& child;
        Node& other;
    };
    // Position and forward are the child's expected values in the world after the change, starting
    // from (1, 0, 0) and looking along z.
    struct Change {
        const char* what;
        std::function<void(Chain&)> apply;
        Vec3 position;
        Vec3 forward;
    };
    const Vec3 ahead{0, 0, 1};
    const Vec3 right{1, 0, 0};
    const std::vector<Change> changes = {
        {"grandparent moves",
         [](Chain& c) {
             c.grandparent.SetLocalPosition({0, 3, 0});
         },
         {1, 3, 0},
         ahead},
        {"parent turns",
         [](Chain& c) {
             // A turn of 90 degrees about y takes x to -z and z to x, so the child at (1, 0, 0)
             // moves to (0, 0, -1) and looks along x.
             c.parent.SetLocalEulerAngles({0, 90, 0});
         },
         {0, 0, -1},
         right},
        {"parent grows",
         [](Chain& c) {
             // Scaling doubles the child's offset but must leave its direction as it was.
             c.parent.SetLocalScale({2, 2, 2});
         },
         {2, 0, 0},
         ahead},
        {"grandparent placed in the world",
         [](Chain& c) {
             c.grandparent.SetWorldPosition({5, 0, 0});
         },
         {6, 0, 0},
         ahead},
        {"parent changes parent", [](Chain& c) { c.parent.SetParent(&c.other); }, {1, 0, 7}, ahead},
        {"grandparent turned by a rotation",
         [](Chain& c) { c.grandparent.SetLocalRotation(Quaternion::AngleAxis(90, Vec3::Up())); },
         {0, 0, -1},
         right},
        {"grandparent turned in the world",
         [](Chain& c) { c.grandparent.SetWorldRotation(Quaternion::AngleAxis(90, Vec3::Up())); },
         {0, 0, -1},
         right},
        {"grandparent turns after only the matrix was read",
         [](Chain& c) {
             c.grandparent.SetLocalPosition({0, 3, 0});
             // Read for its effect, not its result: the matrix is now current while the rotation
             // is still out of date. The turn that follows must renew both.
             c.child.WorldMatrix();
             c.grandparent.SetLocalEulerAngles({0, 90, 0});
         },
         {0, 3, -1},
         right},
        {"grandparent turns after only the rotation was read",
         [](Chain& c) {
             c.grandparent.SetLocalPosition({0, 5, 0});
             // The reverse case: the rotation is refreshed and the matrix is not, and the next
             // turn must still reach both.
             c.child.Forward();
             c.grandparent.SetLocalEulerAngles({0, 90, 0});
         },
         {0, 5, -1},
         right},
        {"grandparent moves again after the parent was read",
         [](Chain& c) {
             c.grandparent.SetLocalPosition({0, 1, 0});
             // Brings the parent up to date while the child is not. The second move must pass
             // through the parent to the child, giving y = 2 instead of 1.
             c.parent.WorldMatrix();
             c.grandparent.SetLocalPosition({0, 2, 0});
         },
         {1, 2, 0},
         ahead},
        {"parent goes under a turned node whose matrix was read",
         [](Chain& c) {
             c.other.SetLocalEulerAngles({0, 90, 0});
             // The new parent's matrix is already computed, so no change of its own will announce
             // it; the change of parent has to. The child's offset turns to (0, 0, -1), and adding
             // 7 gives z = 6.
             c.other.WorldMatrix();
             c.parent.SetParent(&c.other);
         },
         {0, 0, 6},
         right},
    };
    Node* stranger = Active().CreateNode("Stranger");
    for (const Change& change : changes) {
        Node* grandparent = Active().CreateNode("Grandparent");
        Node* parent = grandparent->CreateChild("Parent");
        Node* child = parent->CreateChild("Child");
        Node* other = Active().CreateNode("Other");
        other->SetLocalPosition({0, 0, 7});
        child->SetLocalPosition({1, 0, 0});
        // These two reads also fill the kept matrix and rotation; without them the change would
        // meet a chain with nothing kept that could go stale.
        EXPECT_NEAR(child->WorldMatrix().GetTranslation().x, 1, 1e-4) << change.what;
        EXPECT_TRUE(Near(child->Forward(), {0, 0, 1})) << change.what;
        uint64_t before = child->TransformVersion();
        Chain chain{*grandparent, *parent, *child, *other};
        change.apply(chain);
        // Checked before the matrix is read again, so the version must reveal the change without
        // waiting for a recalculation.
        EXPECT_NE(child->TransformVersion(), before) << change.what;
        EXPECT_TRUE(Near(child->WorldMatrix().GetTranslation(), change.position)) << change.what;
        EXPECT_TRUE(Near(child->WorldPosition(), change.position)) << change.what;
        EXPECT_TRUE(Near(child->Forward(), change.forward)) << change.what;
        // Normalized because the matrix also carries scale: under the parent scaled by 2 the
        // direction has length 2.
        EXPECT_TRUE(Near(child->WorldMatrix().TransformDirection({0, 0, 1}).Normalized(), change.forward))
            << change.what;

        // Kept while nothing on the chain moves.
        uint64_t settled = child->TransformVersion();
        // Neither a node outside the chain nor one below the child may alter the child's version;
        // changes travel downwards only.
        stranger->SetLocalPosition({9, 9, 9});
        child->CreateChild("Grandchild")->SetLocalPosition({0, 1, 0});
        EXPECT_EQ(child->TransformVersion(), settled) << change.what;
        // The chain hangs under one of these two nodes, even after a change of parent, so
        // destroying both covers it. No step runs in this loop, so removal is still pending while
        // the next set is built.
        grandparent->Destroy();
        other->Destroy();
    }
}

} // namespace
