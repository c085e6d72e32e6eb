/*
 * Tests scene changes by the order of the hooks they cause. The fixture registers builders for two
 * scenes whose nodes write into one journal, loads the first and steps once, so its tests begin
 * with Start running and the journal empty. A load is requested first and the loop's steps carry
 * it forward. The switch comes at the end of a frame, after that frame's updates: old nodes leave
 * before new ones wake.
 */
#include "Recorder.h"
#include "engine/core/FrameLoop.h"

#include "base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        loop.Scenes().Register("Start", [this](Scene& scene) {
            scene.CreateNode("Root")->AddComponent<Recorder>(journal, "root");
            scene.CreateNode("Login")->AddComponent<Recorder>(journal, "login");
        });
        // The final 4 spreads a background load over four steps.
        loop.Scenes().Register(
            "GameScene",
            [this](Scene& scene) { scene.CreateNode("World")->AddComponent<Recorder>(journal, "world"); }, 4);
        loop.Scenes().LoadScene("Start");
        loop.Step(0.1f);
        // Drops the hooks of the first load, so a test sees its own.
        journal.clear();
    }

    // Before the loop: the loop's teardown still writes to it.
    std::vector<std::string> journal;
    FrameLoop loop;
};

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationAllowed) {
    auto load = loop.Scenes().LoadSceneAsync("GameScene");
    ASSERT_TRUE(load);
    load->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);

    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        loop.Step(0.1f);
        progress.push_back(load->Progress());
    }
    // Loading covers 0 to 0.9 in four steps of 0.225; the rest is the activation, held back here,
    // so steps five and six add nothing.
    EXPECT_FLOAT_EQ(progress[0], 0.225f);
    EXPECT_FLOAT_EQ(progress[2], 0.675f);
    EXPECT_FLOAT_EQ(progress[3], 0.9f);
    EXPECT_FLOAT_EQ(progress[5], 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(loop.Scenes().ActiveScene()->Name(), "Start");
    EXPECT_NE(loop.Scenes().Find("Login"), nullptr);

    load->SetAllowSceneActivation(true);
    loop.Step(0.1f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(loop.Scenes().ActiveScene()->Name(), "GameScene");
    EXPECT_EQ(loop.Scenes().Find("Login"), nullptr);
    EXPECT_NE(loop.Scenes().Find("World"), nullptr);
}

TEST_F(SceneTest, SurvivingNodesKeepRunningAcrossTheChange) {
    Node* root = loop.Scenes().Find("Root");
    // Keeping a child keeps the tree it hangs in, so Root survives with it.
    loop.Scenes().DontDestroyOnLoad(root->CreateChild("Inner"));
    auto load = loop.Scenes().LoadSceneAsync("GameScene");
    for (int i = 0; i < 4; ++i)
        loop.Step(0.1f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(loop.Scenes().Find("Root"), root);
    EXPECT_NE(loop.Scenes().Find("Root/Inner"), nullptr);

    std::vector<std::string> expected{"root.Update",      "login.Update",    "root.LateUpdate",
                                      "login.LateUpdate", "login.OnDisable", "login.OnDestroy",
                                      "world.Awake",      "world.OnEnable"};
    // Root has no OnDisable or OnDestroy among these last eight entries: only login goes.
    EXPECT_EQ(std::vector<std::string>(journal.end() - 8, journal.end()), expected);
    journal.clear();
    loop.Step(0.1f);
    // World woke at the end of the last frame, so its Start falls in this one, before any Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"world.Start", "root.Update", "world.Update",
                                                 "root.LateUpdate", "world.LateUpdate"}));
}

TEST_F(SceneTest, LoadingDuringAFrameSwitchesAtItsEnd) {
    auto* trigger =
        loop.Scenes().ActiveScene()->CreateNode("Trigger")->AddComponent<Recorder>(journal, "trigger");
    // The call succeeds at once but the frame runs on: login still gets its LateUpdate before the
    // switch.
    trigger->onUpdate = [this] { EXPECT_TRUE(loop.Scenes().LoadScene("GameScene")); };
    journal.clear();
    loop.Step(0.1f);
    EXPECT_EQ(loop.Scenes().ActiveScene()->Name(), "GameScene");
    EXPECT_EQ(journal.back(), "world.OnEnable");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "login.LateUpdate"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "trigger.OnDestroy"), journal.end());
}

TEST(StandaloneScene, DisablesItsNodesWhenItGoesWhileLoaded) {
    std::vector<std::string> journal;
    {
        Scene scene("Preview");
        // Set before the node is made, so adding the component runs Awake and OnEnable at once. No
        // frame runs, so Start is not called.
        scene.SetLoaded(true);
        scene.CreateNode("Model")->AddComponent<Recorder>(journal, "model");
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"model.Awake", "model.OnEnable", "model.OnDisable"}));
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
    CapturedLog log;
    EXPECT_EQ(loop.Scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(loop.Scenes().LoadScene("Nowhere"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Nowhere"), 2);
    EXPECT_EQ(loop.Scenes().ActiveScene()->Name(), "Start");
}

} // namespace
