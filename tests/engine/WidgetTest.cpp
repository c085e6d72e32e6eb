/*
 * Drives the UI widgets through simulated input and checks their state, their events and what they
 * would draw. Each test that needs a canvas builds its nodes on the shared 1280x720 fixture, where
 * the centre is at (640, 360) and offsets can be turned into pixels by hand. Input arrives by
 * three routes: the test driver's clicks, drags and typing, pointer events given straight to the
 * EventSystem, and Input calls that are followed by a step of the loop. Listeners record events
 * into vectors, so order and repeats are checked along with the values. Rich text parsing is
 * tested on its own, without a scene.
 */
#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/VirtualJoystick.h"

using namespace engine;

namespace {

// Records both events of one field, so a test can tell a change during the edit from the end of
// the edit.
class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        Node* node = AddRect(canvasNode, "InputAccount", {0, 100}, {300, 50});
        field = node->AddComponent<InputField>();
        field->onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
        field->onEndEdit.AddListener([this](const std::string& text) { ends.push_back(text); });
    }
    InputField* field;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

// Type covers a whole edit: it focuses the field, enters the characters one at a time and ends the
// edit. That is why one call gives three changes, a single end and a field without focus.
TEST_F(InputFieldTest, TypingReportsEachCharacterThenTheEndOfTheEdit) {
    ASSERT_TRUE(test::Type(*canvasNode, "InputAccount", "abc"));
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, LimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(3);
    // Five characters that take three bytes each in UTF-8. Three are kept, which is 9 bytes, and
    // the two refused ones raise no change event.
    ASSERT_TRUE(test::Type(*canvasNode, "InputAccount", "请输入账号"));
    EXPECT_EQ(field->GetText(), "请输入");
    EXPECT_EQ(changes.size(), 3u);
    // The limit also cuts text that is set from code.
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(InputFieldTest, PasswordMasksAndIntegersFilter) {
    field->SetPlaceholder("请输入密码");
    EXPECT_EQ(field->DisplayText(), "请输入密码");
    field->SetContentType(InputField::ContentType::Password);
    ASSERT_TRUE(test::Type(*canvasNode, "InputAccount", "pässw"));
    // One asterisk per character: the text has 5 characters but 6 bytes, as the second letter
    // takes two. GetText still returns what was typed.
    EXPECT_EQ(field->DisplayText(), "*****");
    EXPECT_EQ(field->GetText(), "pässw");

    field->SetTextWithoutNotify("");
    field->SetContentType(InputField::ContentType::IntegerNumber);
    // The letter and the inner minus are dropped; only a minus at the front is kept.
    ASSERT_TRUE(test::Type(*canvasNode, "InputAccount", "-1a2-3"));
    EXPECT_EQ(field->GetText(), "-123");
}

TEST_F(InputFieldTest, KeysFromTheBackendEditTheFocusedFieldAndAPressElsewhereEndsIt) {
    AddPanel(canvasNode, "Elsewhere", {0, -200}, {100, 100});
    ASSERT_TRUE(test::Click(*canvasNode, "InputAccount"));
    EXPECT_TRUE(field->IsFocused());
    // Text and keys reach the focused field when the loop steps. Separate frames make the order
    // plain: "xyz" is entered first, then Backspace leaves "xy".
    Input::AddText("xyz");
    loop.Step(0.016f);
    Input::PressKey(Key::Backspace);
    loop.Step(0.016f);
    EXPECT_EQ(field->GetText(), "xy");
    // Editing alone does not end the edit; the press on the other panel does.
    EXPECT_TRUE(ends.empty());
    test::Click(*canvasNode, "Elsewhere");
    EXPECT_EQ(ends, (std::vector<std::string>{"xy"}));
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(UiFixture, TogglesFlipAndGroupsKeepOneOn) {
    Node* tabs = AddRect(canvasNode, "Tabs", {0, 0}, {400, 100});
    tabs->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // Centres at -120, 0 and 120 with a width of 100 leave gaps of 20, so a click hits exactly
        // one tab.
        auto* toggle = AddRect(tabs, "Tab" + std::to_string(i), {-120.0f + 120 * i, 0}, {100, 50})
                           ->AddComponent<Toggle>();
        toggle->SetInGroup(true);
        toggles.push_back(toggle);
    }
    std::vector<bool> changes;
    toggles[0]->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    ASSERT_TRUE(test::Click(*canvasNode, "Tabs/Tab0"));
    ASSERT_TRUE(test::Click(*canvasNode, "Tabs/Tab2"));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    // Clicking the tab that is already on must not leave the group with none on.
    ASSERT_TRUE(test::Click(*canvasNode, "Tabs/Tab2"));
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(tabs->GetComponent<ToggleGroup>()->ActiveToggle(), toggles[2]);
    // Tab0 hears its own click and then being switched off by Tab2, so the group's change also
    // raises the event.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(UiFixture, SliderFollowsThePointerInWholeNumbers) {
    auto* slider = AddRect(canvasNode, "Volume", {0, 0}, {200, 20})->AddComponent<Slider>();
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The slider spans x 540 to 740. A click at 34% of that gives 3.4 in the range 0 to 10, which
    // rounds to 3.
    test::ClickAt({540 + 200 * 0.34f, 360});
    // The drag goes far beyond the right end, so the value has to stop at 10.
    ASSERT_TRUE(test::Drag(*canvasNode, "Volume", {500, 0}));
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);
    EXPECT_EQ(values.front(), 3);
    EXPECT_EQ(values.back(), 10);
}

TEST_F(UiFixture, JoystickGivesDirectionByDragAndByKeys) {
    auto* stick = AddPanel(canvasNode, "Joystick", {-400, -200}, {200, 200})->AddComponent<VirtualJoystick>();
    stick->SetRadius(100);
    std::vector<std::string> seen;
    stick->onPress.AddListener([&] { seen.push_back("press"); });
    stick->onRelease.AddListener([&] { seen.push_back("release"); });

    Vec2 centre = test::CenterOf(*stick->GetNode());
    // Half the radius to the right gives 0.5. The same pointer id, 7, is used until the release,
    // so the stick can follow that one touch.
    EventSystem::Current().ProcessPointer({7, PointerAction::Down, centre + Vec2{50, 0}});
    EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-5);
    // 300 units is three times the radius and outside the rectangle: the stick keeps the touch and
    // limits the direction to length 1.
    EventSystem::Current().ProcessPointer({7, PointerAction::Move, centre + Vec2{0, 300}});
    EXPECT_NEAR(stick->Direction().x, 0, 1e-5);
    EXPECT_NEAR(stick->Direction().y, 1, 1e-5);
    EventSystem::Current().ProcessPointer({7, PointerAction::Up, centre + Vec2{0, 300}});
    EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));

    Input::PressKey(Key::W);
    Input::PressKey(Key::D);
    // The keys are read during the step. W and D together make (1, 1), scaled to length 1, so each
    // part is about 0.7071.
    loop.Step(0.016f);
    EXPECT_TRUE(stick->IsPressed());
    EXPECT_NEAR(stick->Direction().x, 0.70710677f, 1e-5);
    EXPECT_NEAR(stick->Direction().y, 0.70710677f, 1e-5);
    Input::ReleaseKey(Key::W);
    Input::ReleaseKey(Key::D);
    loop.Step(0.016f);
    EXPECT_FALSE(stick->IsPressed());
    // Two keys held together count as one press, and the release comes once both are up.
    EXPECT_EQ(seen, (std::vector<std::string>{"press", "release", "press", "release"}));
}

struct RichCase {
    const char* text;
    std::vector<TextRun> runs;
};

class RichTextCases : public ::testing::TestWithParam<RichCase> {};

constexpr Color kWhite = Color::White();
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

TEST_P(RichTextCases, SplitsIntoColouredRuns) {
    EXPECT_EQ(ParseRichText(GetParam().text, kWhite), GetParam().runs);
}

// An inner colour gives way to the outer one when it closes, so "c" is red again. A tag left open
// colours the text to its end. A named colour, a lone "<" and a closing tag without an opening one
// stay in the text as written.
INSTANTIATE_TEST_SUITE_P(Tags, RichTextCases,
                         ::testing::Values(RichCase{"plain", {{"plain", kWhite}}},
                                           RichCase{"hp <color=#FF0000>-12</color>!",
                                                    {{"hp ", kWhite}, {"-12", kRed}, {"!", kWhite}}},
                                           RichCase{"<color=#FF0000>a<color=#00FF00>b</color>c</color>",
                                                    {{"a", kRed}, {"b", kGreen}, {"c", kRed}}},
                                           RichCase{"<color=red>x</color>",
                                                    {{"<color=red>x</color>", kWhite}}},
                                           RichCase{"<color=#FF0000>open", {{"open", kRed}}},
                                           RichCase{"a < b </color>", {{"a < b </color>", kWhite}}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(UiFixture, DrawListGivesTopDownRectsInOrderWithButtonTint) {
    Node* panel = AddPanel(canvasNode, "Panel", {0, 0}, {400, 200});
    panel->GetComponent<Image>()->SetSprite("bg");
    Node* button = AddPanel(panel, "Btn", {0, 50}, {100, 40});
    button->AddComponent<Button>()->SetInteractable(false);
    Node* label = AddRect(button, "Label", {0, 0}, {100, 40});
    label->AddComponent<Text>()->SetText("<color=#00FF00>Go</color>");
    Node* hidden = AddPanel(panel, "Hidden", {0, 0}, {10, 10});
    // An inactive node adds no item, so three remain, each parent ahead of its children.
    hidden->SetActive(false);

    std::vector<UiDrawItem> items = CollectUiDrawList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].node, panel);
    EXPECT_EQ(items[0].As<Image>()->Sprite(), "bg");
    // Canvas offsets grow upwards from the centre, but these rectangles start at the top left: 640
    // - 200 = 440 and 360 - 100 = 260. The button's offset of 50 lifts its top to 360 - 50 - 20 =
    // 290.
    EXPECT_EQ(items[0].rect, (Rect{440, 260, 400, 200}));
    EXPECT_EQ(items[1].node, button);
    EXPECT_EQ(items[1].rect, (Rect{590, 290, 100, 40}));
    // The disabled state shows as half opacity in the tint.
    EXPECT_FLOAT_EQ(items[1].tint.a, 0.5f);
    EXPECT_EQ(items[2].kind, WidgetKind::Text);
    EXPECT_EQ(items[2].As<Text>()->Runs(), (std::vector<TextRun>{{"Go", kGreen}}));
}

} // namespace

namespace {

TEST_F(UiFixture, ButtonsLookHoveredUnderTheMouseAndPressedWhileHeld) {
    // Input is shared by all tests in the process, so it is reset here and at the end; a mouse
    // position left behind could make the button look hovered.
    Input::Reset();
    Node* node = AddPanel(canvasNode, "Btn", {0, 0}, {200, 80});
    auto* button = node->AddComponent<Button>();
    const Vec2 over = test::CenterOf(*node);
    // The red channel stands for brightness, as the test only compares states with each other.
    auto brightness = [button] { return button->StateTint().r; };

    loop.Step(0.016f);
    const float normal = brightness();
    EXPECT_FALSE(button->IsHovered());
    Input::MoveMouse(over);
    loop.Step(0.016f);
    EXPECT_TRUE(button->IsHovered());
    const float hovered = brightness();
    EXPECT_LT(hovered, normal);
    Input::PressMouse(0, over);
    loop.Step(0.016f);
    EXPECT_LT(brightness(), hovered) << "pressed is darker than hovered";
    Input::ReleaseMouse(0, over);
    // The button covers x 540 to 740 and y 320 to 400, so (5, 5) is well outside and the tint must
    // return exactly to its first value.
    Input::MoveMouse({5, 5});
    loop.Step(0.016f);
    EXPECT_FALSE(button->IsHovered());
    EXPECT_EQ(brightness(), normal);
    Input::Reset();
}

} // namespace
