/*
 * Sends simulated mouse and touch input through the UI and checks which node receives it, what a
 * button then reports and how a scroll view moves. Buttons append their names to a shared list, so
 * comparing that list at the end shows both who was clicked and in what order. Some tests use the
 * test driver, which finds a node by path and tells whether the input reached it; others feed
 * Input directly and step the loop, because input takes effect when a frame runs. Coordinates have
 * y pointing up, with (640, 360) at the centre of the canvas.
 */
#include "UiFixture.h"
#include "engine/input/Input.h"

#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PassThrough.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"

using namespace engine;

namespace {

class PointerRoutingTest : public UiFixture {
protected:
    // The list is captured by reference and has to outlive any click on the button, while the name
    // is copied because the parameter is gone by then.
    Button* AddButton(Node* parent, const std::string& name, Vec2 position, Vec2 size,
                      std::vector<std::string>& log) {
        Node* node = AddPanel(parent, name, position, size);
        auto* button = node->AddComponent<Button>();
        button->onClick.AddListener([&log, name] { log.push_back(name); });
        return button;
    }
    std::vector<std::string> clicks;
};

// The later sibling lies on top. Four clicks at the same point meet Over in four states: plain,
// with PassThrough, with its image no raycast target, and inactive. Only the first stops at Over;
// each of the others falls through to Under.
TEST_F(PointerRoutingTest, TopmostReceiverWinsAndFlagsLetTouchesThrough) {
    AddButton(canvasNode, "Under", {0, 0}, {200, 200}, clicks);
    Button* over = AddButton(canvasNode, "Over", {0, 0}, {100, 100}, clicks);
    Vec2 centre{640, 360};

    ASSERT_NE(test::ClickAt(centre), nullptr);
    over->GetNode()->AddComponent<PassThrough>();
    test::ClickAt(centre);
    // PassThrough is disabled before the raycast flag is tried, so that the third click tests the
    // flag alone.
    over->GetNode()->GetComponent<PassThrough>()->SetEnabled(false);
    over->GetNode()->GetComponent<Image>()->SetRaycastTarget(false);
    test::ClickAt(centre);
    over->GetNode()->GetComponent<Image>()->SetRaycastTarget(true);
    over->GetNode()->SetActive(false);
    test::ClickAt(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under", "Under", "Under"}));
}

TEST_F(PointerRoutingTest, CanvasOfHigherSortOrderIsOnTop) {
    Node* popupNode = loop.Scenes().ActiveScene()->CreateNode("Popups");
    auto* popups = popupNode->AddComponent<Canvas>();
    AddButton(popupNode, "Confirm", {0, 0}, {100, 100}, clicks);
    AddButton(canvasNode, "Behind", {0, 0}, {100, 100}, clicks);
    popups->SetSortOrder(5);
    test::ClickAt({640, 360});
    popups->SetSortOrder(-5);
    test::ClickAt({640, 360});
    // Once nested, the popup canvas is no longer listed as an active canvas and its order of -5
    // stops counting. It is now the last child of the main canvas, after Behind, so Confirm is on
    // top again.
    popupNode->SetParent(canvasNode);
    EXPECT_EQ(Canvas::ActiveCanvases(), std::vector<Canvas*>{canvas});
    test::ClickAt({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Confirm", "Behind", "Confirm"}));
}

TEST_F(PointerRoutingTest, ASurvivingCanvasKeepsWorkingInTheNextScene) {
    loop.Scenes().Register("GameScene", [](Scene& scene) { scene.CreateNode("World"); });
    // The canvas has to be marked before the load starts, or it would go away with the old scene.
    loop.Scenes().DontDestroyOnLoad(canvasNode);
    AddButton(canvasNode, "BtnBag", {0, 0}, {100, 100}, clicks);
    auto load = loop.Scenes().LoadSceneAsync("GameScene");
    // The frame limit makes a load that never completes fail the assertion below instead of
    // hanging the test.
    for (int frame = 0; frame < 10 && !load->IsDone(); ++frame)
        test::Step(1, 0.016f);
    ASSERT_TRUE(load->IsDone());
    EXPECT_EQ(loop.Scenes().Find("Canvas"), canvasNode);
    EXPECT_TRUE(test::Click(*canvasNode, "BtnBag"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"BtnBag"}));
}

TEST_F(PointerRoutingTest, DisabledButtonSwallowsTheClick) {
    AddButton(canvasNode, "Under", {0, 0}, {200, 200}, clicks);
    Button* over = AddButton(canvasNode, "Over", {0, 0}, {100, 100}, clicks);
    over->SetInteractable(false);
    // Click() returns true because the press reached Over, even though no listener ran. The empty
    // list also shows that a disabled button still blocks Under.
    EXPECT_TRUE(test::Click(*canvasNode, "Over"));
    EXPECT_TRUE(clicks.empty());
    over->SetInteractable(true);
    EXPECT_TRUE(test::Click(*canvasNode, "Over"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));
}

// Listeners run in the order they were added, with the throwing one in the middle: the entry
// before it and the one after it must both appear.
TEST_F(PointerRoutingTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    CapturedLog log;
    Button* button = AddButton(canvasNode, "BtnLogin", {0, 0}, {160, 60}, clicks);
    button->onClick.AddListener([] { throw std::runtime_error("listener failed"); });
    button->onClick.AddListener([this] { clicks.push_back("after"); });
    EXPECT_TRUE(test::Click(*canvasNode, "BtnLogin"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"BtnLogin", "after"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listener failed"));
}

TEST_F(PointerRoutingTest, ClickOnALabelReachesTheButtonAboveIt) {
    Button* button = AddButton(canvasNode, "BtnLogin", {100, 0}, {160, 60}, clicks);
    Node* label = AddRect(button->GetNode(), "Text", {0, 0}, {160, 60});
    // As a raycast target the label is hit first. It doesn't handle clicks itself, so the event
    // has to climb to the parent button.
    label->AddComponent<Text>()->SetRaycastTarget(true);
    EXPECT_TRUE(test::Click(*canvasNode, "BtnLogin/Text"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"BtnLogin"}));
}

TEST_F(PointerRoutingTest, CoveredButtonReportsTheMissAndReleasingElsewhereIsNoClick) {
    AddButton(canvasNode, "Below", {0, 0}, {100, 100}, clicks);
    AddPanel(canvasNode, "Cover", {0, 0}, {300, 300});
    // Click() gives false both when another node covers the target and when the path finds
    // nothing.
    EXPECT_FALSE(test::Click(*canvasNode, "Below"));
    EXPECT_FALSE(test::Click(*canvasNode, "Missing"));
    canvasNode->Find("Cover")->Destroy();
    loop.Step(0.016f);

    // Below spans 590 to 690 in x and 310 to 410 in y. The first release lies outside, so there is
    // no click; the second, at (645, 362), has moved a little but is still inside.
    Input::PressMouse(0, {640, 360});
    Input::MoveMouse({640, 300});
    Input::ReleaseMouse(0, {900, 100});
    loop.Step(0.016f);
    EXPECT_TRUE(clicks.empty());
    // Press and release arrive before a single step, so one frame must handle both in order.
    Input::PressMouse(0, {640, 360});
    Input::ReleaseMouse(0, {645, 362});
    loop.Step(0.016f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
}

class ScrollTest : public PointerRoutingTest {
protected:
    // The view covers y from 310 to 410. Content is pinned by its top left corner and hangs down
    // 400, from 410 to 10, which leaves 400 - 100 = 300 to scroll. Item fills the view at the
    // start; Hidden lies between 10 and 110, below it.
    ScrollTest() {
        Node* view = AddPanel(canvasNode, "View", {0, 0}, {200, 100});
        scroll = view->AddComponent<ScrollRect>();
        content = AddRect(view, "Content", {0, 0}, {200, 400});
        auto* rect = content->GetComponent<RectTransform>();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        AddButton(content, "Item", {0, 150}, {200, 100}, clicks);
        AddButton(content, "Hidden", {0, -150}, {200, 100}, clicks);
    }
    float ContentTop() const {
        Rect r = content->GetComponent<RectTransform>()->CanvasRect();
        return r.y + r.height;
    }
    ScrollRect* scroll;
    Node* content;
};

// Normalized position 1 is the top and 0 the bottom. Dragging up by 120 raises the content by as
// much; drags of 1000 and -5000 are clamped to the ends of the 300 range.
TEST_F(ScrollTest, DragMovesContentWithinBoundsAndTakesThePressFromButtons) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    ASSERT_TRUE(test::Drag(*canvasNode, "View/Content/Item", {0, 120}));
    EXPECT_FLOAT_EQ(ContentTop(), 410 + 120);
    // The drag started on Item, so an empty list means the scroll view took over the press.
    EXPECT_TRUE(clicks.empty());
    ASSERT_TRUE(test::Drag(*canvasNode, "View", {0, 1000}));
    EXPECT_FLOAT_EQ(ContentTop(), 410 + 300);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    ASSERT_TRUE(test::Drag(*canvasNode, "View", {0, -5000}));
    EXPECT_FLOAT_EQ(ContentTop(), 410);
}

// Real input, frame by frame at 60 frames a second: the finger goes up by the step each frame.
class ScrollInertiaTest : public ScrollTest {
protected:
    void Frame() { loop.Step(1.0f / 60); }
    // Each movement gets its own frame, so the scroll view can measure a speed. stillFrames keeps
    // the finger down without moving before it lifts, which gives that speed time to fade.
    void Swipe(float stepPerFrame, int frames, int stillFrames = 0) {
        Vec2 at{640, 360};
        Input::BeginTouch(kFinger, at);
        Frame();
        for (int i = 0; i < frames; ++i) {
            at.y += stepPerFrame;
            Input::MoveTouch(kFinger, at);
            Frame();
        }
        for (int i = 0; i < stillFrames; ++i)
            Frame();
        Input::EndTouch(kFinger, at);
        Frame();
    }
    // Content tops of the frames that follow.
    std::vector<float> Glide(int frames) {
        std::vector<float> tops;
        for (int i = 0; i < frames; ++i) {
            Frame();
            tops.push_back(ContentTop());
        }
        return tops;
    }
    static constexpr int kFinger = 3;
};

TEST_F(ScrollInertiaTest, AReleasedSwipeGoesOnSlowingDownAndStops) {
    Swipe(6, 5);
    float released = ContentTop();
    // The finger travels 5 * 6 = 30. Asking for just over 20 leaves room for movement not passed
    // on to the content.
    EXPECT_GT(released, 410 + 20);
    std::vector<float> tops = Glide(240);
    // Starts huge so that the first step passes the comparison; after that each step must be
    // smaller than the one before.
    float previousStep = 1e9f;
    for (size_t i = 0; i < 10; ++i) {
        float step = tops[i] - (i == 0 ? released : tops[i - 1]);
        EXPECT_GT(step, 0) << i;
        EXPECT_LT(step, previousStep) << i;
        previousStep = step;
    }
    EXPECT_GT(tops.back(), released + 40);
    // Staying below the limit of 710 proves that the content slowed to a halt by itself and wasn't
    // stopped by the edge.
    EXPECT_LT(tops.back(), 410 + 300);
    EXPECT_EQ(scroll->Velocity(), Vec2{});
    EXPECT_FLOAT_EQ(tops[tops.size() - 2], tops.back());
}

TEST_F(ScrollInertiaTest, AFlingStopsAtTheEdgeWithoutOvershoot) {
    // The finger covers 6 * 40 = 240, short of the 300 range, so the rest of the way is left to
    // the glide. The highest top seen must equal the limit, which rules out a bounce past it.
    Swipe(40, 6);
    std::vector<float> tops = Glide(120);
    EXPECT_FLOAT_EQ(*std::max_element(tops.begin(), tops.end()), 410 + 300);
    EXPECT_FLOAT_EQ(tops.back(), 410 + 300);
    EXPECT_EQ(scroll->Velocity(), Vec2{});
    // Back down the other way it stops at the top.
    Swipe(-40, 6);
    Glide(120);
    EXPECT_FLOAT_EQ(ContentTop(), 410);
}

// Three ways to end without motion: a new touch catches the glide, a finger held still for 30
// frames loses its speed, and a driver drag leaves none behind. Positions are compared exactly,
// since even a tiny drift counts as motion.
TEST_F(ScrollInertiaTest, APressOrAHeldFingerLeavesNoMotion) {
    Swipe(6, 5);
    Glide(3);
    Input::BeginTouch(kFinger, {640, 360});
    Frame();
    float pressed = ContentTop();
    EXPECT_EQ(Glide(30).back(), pressed);
    Input::EndTouch(kFinger, {640, 360});
    Frame();

    Swipe(6, 5, 30);
    float held = ContentTop();
    EXPECT_EQ(Glide(30).back(), held);

    ASSERT_TRUE(test::Drag(*canvasNode, "View", {0, -60}));
    float dragged = ContentTop();
    EXPECT_EQ(Glide(30).back(), dragged);
}

TEST_F(ScrollInertiaTest, WithoutInertiaTheContentStopsWithTheFinger) {
    scroll->SetInertia(false);
    Swipe(6, 5);
    float released = ContentTop();
    EXPECT_EQ(Glide(30).back(), released);
}

// Hidden can't be clicked while it lies outside the viewport. At normalized position 0 the content
// has risen by 300, which puts Hidden at 310 to 410, exactly in view.
TEST_F(ScrollTest, OnlyTheViewportPartOfTheContentTakesClicks) {
    EXPECT_FALSE(test::Click(*canvasNode, "View/Content/Hidden"));
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentTop(), 410 + 150);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_TRUE(test::Click(*canvasNode, "View/Content/Hidden"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Hidden"}));
}

TEST_F(PointerRoutingTest, DragEventsCarryDeltasAndEndOnRelease) {
    Node* pad = AddPanel(canvasNode, "Pad", {0, 0}, {300, 300});
    auto* events = pad->AddComponent<PointerEvents>();
    std::vector<std::string> seen;
    Vec2 dragged;
    events->onDown.AddListener([&](const PointerEventData&) { seen.push_back("down"); });
    events->onBeginDrag.AddListener([&](const PointerEventData&) { seen.push_back("begin"); });
    events->onDrag.AddListener([&](const PointerEventData& e) { dragged += e.delta; });
    events->onEndDrag.AddListener([&](const PointerEventData&) { seen.push_back("end"); });
    events->onUp.AddListener([&](const PointerEventData&) { seen.push_back("up"); });
    events->onClick.AddListener([&](const PointerEventData&) { seen.push_back("click"); });
    // The press begins and ends on the pad, so a click is reported even after a drag, between up
    // and end. The deltas must add up to the whole movement, so nothing may be lost before the
    // drag begins.
    ASSERT_TRUE(test::Drag(*canvasNode, "Pad", {80, -40}, 4));
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "up", "click", "end"}));
    EXPECT_NEAR(dragged.x, 80, 1e-3);
    EXPECT_NEAR(dragged.y, -40, 1e-3);
}

} // namespace
