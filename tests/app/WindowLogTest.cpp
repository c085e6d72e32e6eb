/*
 * Checks the in-game console: how it opens, which log lines it receives and shows, how it is
 * moved, and when its frame rate label appears. SetUp attaches it to the app's root node. Cases
 * then feed it through Log or straight through HandleLog, drive it with simulated keys and pointer
 * actions, and run frames so that it can react before they look at its state or its nodes.
 */
#include "AppFixture.h"

#include "app/TextFPS.h"
#include "app/WindowLog.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"

#include <thread>

namespace {

class WindowLogTest : public AppFixture {
protected:
    void SetUp() override {
        // The window belongs to the node it is attached to; the fixture only borrows both
        // pointers.
        window = WindowLog::Attach(*root);
        ASSERT_NE(window, nullptr);
        console = window->GetNode();
        // The console gets one frame before a case begins to act on it.
        app.RunFrames(1, kFrame);
    }

    // The messages the console would list now, after collapsing, which can be fewer than logs()
    // holds.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const WindowLog::Entry* entry : window->VisibleEntries()) {
            texts.push_back(entry->message);
        }
        return texts;
    }

    // Press and release each get a frame of their own, so every call counts as one new key press
    // and flips the console once.
    void PressToggle() {
        engine::Input::PressKey(engine::Key::BackQuote);
        app.RunFrames(1, kFrame);
        engine::Input::ReleaseKey(engine::Key::BackQuote);
        app.RunFrames(1, kFrame);
    }

    engine::Node* console = nullptr;
    WindowLog* window = nullptr;
};

TEST_F(WindowLogTest, TheBackQuoteKeyShowsAndHidesTheConsole) {
    EXPECT_FALSE(console->Find("Window")->IsActiveSelf());
    PressToggle();
    EXPECT_TRUE(window->visible);
    EXPECT_TRUE(console->Find("Window")->IsActiveSelf());
    EXPECT_EQ(console->Find("Window/TitleBar")->GetComponent<engine::Text>()->GetText(), "Console");
    PressToggle();
    EXPECT_FALSE(console->Find("Window")->IsActiveSelf());
}

TEST_F(WindowLogTest, AShakeOpensTheConsole) {
    // This vector has length 1.73 and does not open the console, while the next has length 2 and
    // does. The sum of the components would rank them the other way round, so it is the length
    // that matters.
    engine::Input::SetAcceleration({1, 1, 1});
    app.RunFrames(1, kFrame);
    EXPECT_FALSE(window->visible);
    engine::Input::SetAcceleration({2, 0, 0});
    app.RunFrames(1, kFrame);
    EXPECT_TRUE(window->visible);
    // Input is shared static state, so the acceleration is put back for the cases that follow.
    engine::Input::SetAcceleration({0, 0, 0});
}

TEST_F(WindowLogTest, EveryLogLineArrivesInItsColourEvenFromOtherThreads) {
    Log::Info("连接成功");
    std::thread worker([] { Log::Error("接收线程出错"); });
    // Joining before the frame fixes the order of the two lines, so the worker's is surely the
    // second.
    worker.join();
    app.RunFrames(1, kFrame);
    ASSERT_EQ(window->logs().size(), 2u);
    EXPECT_EQ(window->logs()[0].message, "连接成功");
    EXPECT_EQ(window->logs()[1].type, LogType::Error);

    // The rows are inspected with the console open. Row 1 belongs to the second entry, so its text
    // and colour must be those of the error.
    PressToggle();
    engine::Node* content = console->Find("Window/Scroll/Content");
    ASSERT_GE(content->ChildCount(), 2u);
    EXPECT_EQ(content->Child(1)->GetComponent<engine::Text>()->GetText(), "接收线程出错");
    EXPECT_EQ(content->Child(1)->GetComponent<engine::Text>()->GetColor(),
              WindowLog::ColorOf(LogType::Error));
    EXPECT_EQ(WindowLog::ColorOf(LogType::Warning).b < 0.1f, true);
}

// A case's name, the messages in the order they are logged, and those still listed once collapse
// is on.
struct CollapseCase {
    const char* name;
    std::vector<std::string> messages;
    std::vector<std::string> shown;
};

class WindowLogCollapseTest : public WindowLogTest, public ::testing::WithParamInterface<CollapseCase> {};

TEST_P(WindowLogCollapseTest, CollapseHidesOnlyARepeatOfThePreviousMessage) {
    for (const std::string& message : GetParam().messages) {
        window->HandleLog(message, "", LogType::Log);
    }
    // With collapse off, every message is listed, repeats included.
    EXPECT_EQ(Shown(), GetParam().messages);
    // The toggle lies inside the Window node, which is inactive until the console is opened.
    PressToggle();
    ASSERT_TRUE(engine::test::Click(*console, "Window/ToggleCollapse"));
    EXPECT_TRUE(window->collapse);
    EXPECT_EQ(Shown(), GetParam().shown);
}

// In "Runs" the second a and the second b each repeat the line before them and go. The last a
// follows a b, so it stays, giving a, b, a.
INSTANTIATE_TEST_SUITE_P(Lists, WindowLogCollapseTest,
                         ::testing::Values(CollapseCase{"ThreeInARow", {"a", "a", "a"}, {"a"}},
                                           CollapseCase{
                                               "Separated", {"a", "b", "a", "b"}, {"a", "b", "a", "b"}},
                                           CollapseCase{"Runs", {"a", "a", "b", "b", "a"}, {"a", "b", "a"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowLogTest, ClearEmptiesTheList) {
    window->HandleLog("x", "", LogType::Log);
    PressToggle();
    ASSERT_TRUE(engine::test::Click(*console, "Window/BtnClear"));
    EXPECT_TRUE(window->logs().empty());
}

TEST_F(WindowLogTest, OnlyARestrictedConsoleDropsTheOldestEntries) {
    for (int i = 0; i < 1200; ++i) {
        window->HandleLog(std::to_string(i), "", LogType::Log);
    }
    // More entries than the limit used below are kept as long as restrictLogCount is off.
    EXPECT_EQ(window->logs().size(), 1200u);
    window->restrictLogCount = true;
    window->maxLogs = 1000;
    // This makes 1201 entries, so the oldest 201, numbered 0 to 200, are dropped at once and "201"
    // becomes the first.
    window->HandleLog("last", "", LogType::Log);
    ASSERT_EQ(window->logs().size(), 1000u);
    EXPECT_EQ(window->logs().front().message, "201");
    EXPECT_EQ(window->logs().back().message, "last");
}

TEST_F(WindowLogTest, DraggingTheTitleBarMovesTheWindowButNeverOffScreen) {
    PressToggle();
    EXPECT_EQ(window->windowRect.x, WindowLog::margin);
    // The drag has y pointing up while windowRect has y pointing down, so -8 moves the window 8
    // further down.
    ASSERT_TRUE(engine::test::Drag(*console, "Window/TitleBar", {12, -8}));
    EXPECT_NEAR(window->windowRect.x, WindowLog::margin + 12, 1);
    EXPECT_NEAR(window->windowRect.y, WindowLog::margin + 8, 1);

    // Far more than the screen's size, so the window stops with its right and bottom edges on the
    // screen's edges.
    ASSERT_TRUE(engine::test::Drag(*console, "Window/TitleBar", {3000, -3000}));
    EXPECT_NEAR(window->windowRect.x + window->windowRect.width, engine::Screen::Width(), 1);
    EXPECT_NEAR(window->windowRect.y + window->windowRect.height, engine::Screen::Height(), 1);
    // The opposite drag stops at the top left corner, where both coordinates are exactly 0.
    ASSERT_TRUE(engine::test::Drag(*console, "Window/TitleBar", {-6000, 6000}));
    EXPECT_EQ(window->windowRect.x, 0);
    EXPECT_EQ(window->windowRect.y, 0);
}

TEST_F(WindowLogTest, DisablingTheConsoleStopsItReceiving) {
    console->SetActive(false);
    // Logged while the console is disabled, this line is lost for good: enabling it again does not
    // bring the line in later.
    Log::Info("unseen");
    console->SetActive(true);
    app.RunFrames(1, kFrame);
    Log::Info("seen");
    app.RunFrames(1, kFrame);
    EXPECT_EQ(Shown(), std::vector<std::string>{"seen"});
}

TEST_F(WindowLogTest, TheFrameRateShowsOnlyWithTheConsoleOrItsSetting) {
    engine::Node* label = console->Find("TextFPS");
    EXPECT_FALSE(label->IsActiveSelf());
    PressToggle();
    EXPECT_TRUE(label->IsActiveSelf());
    PressToggle();
    EXPECT_FALSE(label->IsActiveSelf());
    // The setting is written directly, so a frame must run before the label follows it.
    // PressToggle already runs its own.
    window->showFrameRate = true;
    app.RunFrames(1, kFrame);
    EXPECT_TRUE(label->IsActiveSelf());
}

TEST_F(WindowLogTest, TheFrameRateLabelReadsFramesPerSecondTwiceASecond) {
    PressToggle();
    engine::Text* label = console->Find("TextFPS")->GetComponent<engine::Text>();
    // 1/64 and 1/32 are exact in binary, so the summed frame times do not drift and the rate comes
    // out as a whole number.
    app.RunFor(1.6f, 1.0f / 64);
    EXPECT_EQ(label->GetText(), "FPS: 64");
    // Overwriting the label shows that it is written anew within the next half second.
    label->SetText("");
    app.RunFor(0.5f, 1.0f / 64);
    EXPECT_EQ(label->GetText(), "FPS: 64");
    // The half second in which the step changes may mix both rates, so enough time passes for a
    // later one made only of 1/32 steps.
    app.RunFor(1.5f, 1.0f / 32);
    EXPECT_EQ(label->GetText(), "FPS: 32");
}

} // namespace
