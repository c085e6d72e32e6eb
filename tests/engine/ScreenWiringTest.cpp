/*
 * Tests how a screen's code finds its parts by path and binds clicks to them. The fixture builds a
 * small tree and keeps pointers to the button and the label, which the lookups must return. A miss
 * gives null and logs one error naming the path and the root. Captured logs check both sides:
 * silence on success and the exact text on failure.
 */
#include "UiFixture.h"
#include "base/Log.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A screen as a prefab makes it: a panel with a button and a label; the label has no button.
class ScreenWiringTest : public UiFixture {
protected:
    ScreenWiringTest() {
        screen = AddRect(canvasNode, "UI_Sample", {0, 0}, {600, 400});
        Node* panel = AddRect(screen, "Panel", {0, 0}, {600, 400});
        Node* ok = AddPanel(panel, "BtnOk", {0, -100}, {200, 60});
        button = ok->AddComponent<Button>();
        label = AddRect(panel, "TextTitle", {0, 100}, {400, 60})->AddComponent<Text>();
    }

    Node* screen;
    Button* button;
    Text* label;
};

TEST_F(ScreenWiringTest, FindsTheComponentOfItsTypeAtThePathWithoutALogLine) {
    // Made before the lookups, so a line logged by them would show up.
    CapturedLog log;
    EXPECT_EQ(FindComponent<Button>(screen, "Panel/BtnOk"), button);
    // A component can serve as the root as well as a node pointer.
    EXPECT_EQ(FindComponent<Text>(*screen->GetComponent<RectTransform>(), "Panel/TextTitle"), label);
    EXPECT_EQ(FindNode(screen, "Panel/TextTitle"), label->GetNode());
    EXPECT_TRUE(log.Lines().empty());
}

struct MissCase {
    const char* path;
    bool withRoot;
    const char* logged;
};

TEST_F(ScreenWiringTest, AMissingNodeOrComponentIsLoggedWithPathAndRootAndYieldsNull) {
    for (const MissCase& miss : {
             MissCase{"Panel/BtnGone", true, "no node 'Panel/BtnGone' below 'UI_Sample'"},
             MissCase{"Panel/TextTitle", true, "no Button on 'Panel/TextTitle' below 'UI_Sample'"},
             MissCase{"", true, "no node '' below 'UI_Sample'"},
             MissCase{"Panel/BtnOk", false, "no node 'Panel/BtnOk' below '<none>'"},
         }) {
        SCOPED_TRACE(miss.path);
        CapturedLog log;
        EXPECT_EQ(FindComponent<Button>(miss.withRoot ? screen : nullptr, miss.path), nullptr);
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{miss.logged});
        // Panel/TextTitle exists and lacks only a Button, so FindNode would find it; this half is
        // for the cases with no node.
        if (std::string_view(miss.logged).starts_with("no node")) {
            log.Clear();
            EXPECT_EQ(FindNode(miss.withRoot ? screen : nullptr, miss.path), nullptr);
            EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{miss.logged});
        }
    }
}

TEST_F(ScreenWiringTest, ABoundActionRunsOnEachClickOfTheButton) {
    int clicks = 0;
    EXPECT_EQ(BindClick(screen, "Panel/BtnOk", [&clicks] { ++clicks; }), button);
    // Paths given to Click start at the canvas, so they include the screen's own name.
    ASSERT_TRUE(test::Click(*canvasNode, "UI_Sample/Panel/BtnOk"));
    ASSERT_TRUE(test::Click(*canvasNode, "UI_Sample/Panel/BtnOk"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScreenWiringTest, BindingAMissingButtonBindsNothingAndLogs) {
    CapturedLog log;
    EXPECT_EQ(BindClick(screen, "Panel/TextTitle", [] { FAIL() << "bound to nothing"; }), nullptr);
    // The screen's real button must not have got the action instead.
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no Button on 'Panel/TextTitle' below 'UI_Sample'"));
}

} // namespace
