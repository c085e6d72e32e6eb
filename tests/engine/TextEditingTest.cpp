/*
 * Drives input fields through queued input and simulated pointers, and checks text, caret,
 * selection, scroll and focus. A test focuses a field by a click, queues keys and text in Input,
 * then runs a frame, in which the field takes them in the order they were queued. Pointer
 * positions are screen pixels while insets, font sizes and scroll are canvas units, so the canvas
 * scale stands between them. Input and the clipboard are static, so the fixture resets them for
 * each test.
 */
#include "UiFixture.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiTraversal.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Filled by position in the tables: {Key::A, false, true} is Ctrl+A.
struct Stroke {
    Key key;
    bool shift = false;
    bool control = false;
};

// A form of three fields on one screen and a field on another screen beside it.
class TextEditingTest : public UiFixture {
protected:
    TextEditingTest() {
        Input::Reset();
        Clipboard::SetBackend({}, {});
        Node* form = AddRect(canvasNode, "Form", {-300, 0}, {500, 400});
        // The field count sets the height: A, B and C sit at y 100, 0 and -100, and at 50 high
        // they do not overlap.
        for (const char* name : {"A", "B", "C"})
            fields.push_back(AddField(form, name, {0, 100.0f - 100.0f * static_cast<float>(fields.size())}));
        other = AddField(AddRect(canvasNode, "Other", {300, 0}, {500, 400}), "D", {0, 0});
        fields[0]->onSubmit.AddListener([this](const std::string& text) { submits.push_back(text); });
    }
    // Drops key state a test leaves behind, so the next one starts without it.
    ~TextEditingTest() override { Input::Reset(); }

    static InputField* AddField(Node* parent, const char* name, Vec2 position) {
        return AddRect(parent, name, position, {400, 50})->AddComponent<InputField>();
    }

    void Focus(InputField* field) {
        ASSERT_TRUE(test::Click(*field->GetNode()->Parent(), field->GetNode()->Name()));
        ASSERT_TRUE(field->IsFocused());
    }

    // Key presses made within one frame, each with its modifiers held around it.
    static void Strokes(const std::vector<Stroke>& strokes) {
        for (const Stroke& stroke : strokes) {
            if (stroke.shift)
                Input::PressKey(Key::LeftShift);
            if (stroke.control)
                Input::PressKey(Key::LeftControl);
            Input::PressKey(stroke.key);
            Input::ReleaseKey(stroke.key);
            // Released after every stroke, so Shift or Control from one cannot spill into the
            // next.
            Input::ReleaseKey(Key::LeftShift);
            Input::ReleaseKey(Key::LeftControl);
        }
    }

    void Frame() { loop.Step(0.016f); }

    std::vector<InputField*> fields;
    InputField* other;
    std::vector<std::string> submits;
};

TEST_F(TextEditingTest, EveryKeyPressOfAFrameCountsInTheOrderTyped) {
    Focus(fields[0]);
    Input::AddText("password");
    Frame();
    // A field that only asked whether Backspace is down would delete one letter here, not five.
    Strokes(std::vector<Stroke>(5, {Key::Backspace}));
    Input::AddText("ab");
    Frame();
    EXPECT_EQ(fields[0]->GetText(), "pasab") << "five Backspaces delete five, then the typing follows";

    Input::PressKey(Key::Backspace);
    Frame();
    // The press took the b in the frame before; two repeats in one frame take the a and the s.
    for (int repeat = 0; repeat < 2; ++repeat)
        Input::RepeatKey(Key::Backspace);
    Frame();
    Input::ReleaseKey(Key::Backspace);
    EXPECT_EQ(fields[0]->GetText(), "pa") << "a held key repeats";
}

TEST_F(TextEditingTest, CaretAndSelectionMoveByKeys) {
    struct Case {
        const char* name;
        std::vector<Stroke> strokes;
        const char* typed;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"home then type", {{Key::Home}}, "X", "Xhello"},
        {"left twice", {{Key::Left}, {Key::Left}}, "X", "helXlo"},
        {"right stops at the end", {{Key::Right}}, "X", "helloX"},
        {"shift+home selects to the start", {{Key::Left}, {Key::Home, true}}, "X", "Xo"},
        {"shift+left selects back", {{Key::Left, true}, {Key::Left, true}}, "X", "helX"},
        {"selection then left collapses", {{Key::Home, true}, {Key::Left}}, "X", "Xhello"},
        {"delete forward", {{Key::Home}, {Key::Delete}}, "", "ello"},
        {"backspace in the middle", {{Key::Left}, {Key::Backspace}}, "", "helo"},
        {"ctrl+a replaces all", {{Key::A, false, true}}, "Z", "Z"},
        {"end after home", {{Key::Home}, {Key::End}}, "!", "hello!"},
        {"chinese by characters", {{Key::Home}, {Key::Right}}, "王", "h王ello"},
    };
    for (const Case& c : cases) {
        // Set before the click, which places the caret afresh and drops the last case's selection.
        // The cases count from the end: Left twice, then X, gives helXlo.
        fields[0]->SetTextWithoutNotify("hello");
        Focus(fields[0]);
        Strokes(c.strokes);
        Input::AddText(c.typed);
        Frame();
        EXPECT_EQ(fields[0]->GetText(), c.expected) << c.name;
    }
}

TEST_F(TextEditingTest, ClickAndDragPlaceTheCaretAndSelect) {
    fields[0]->SetTextWithoutNotify("abcdef");
    Rect rect = ScreenRectOf(*fields[0]->GetNode());
    // Scaled to match pointer positions. Distances below count in widths of 'a', which the other
    // letters are taken to share.
    float textStart = rect.x + InputField::kTextInset * canvas->ScaleFactor();
    float character =
        TextMetrics::Width("a", static_cast<float>(fields[0]->FontSize()) * canvas->ScaleFactor());
    // 2.2 letters in is nearest to the boundary after b, so the caret is 2.
    Vec2 afterB{textStart + character * 2.2f, rect.Center().y};
    test::ClickAt(afterB);
    ASSERT_TRUE(fields[0]->IsFocused());
    EXPECT_EQ(fields[0]->CaretPosition(), 2u);

    EventSystem& events = EventSystem::Current();
    // The press at 0.9 rounds to boundary 1 and the move to 4.1 rounds to 4; the letters between
    // them are bcd.
    events.ProcessPointer({7, PointerAction::Down, {textStart + character * 0.9f, afterB.y}});
    events.ProcessPointer({7, PointerAction::Move, {textStart + character * 4.1f, afterB.y}});
    events.ProcessPointer({7, PointerAction::Up, {textStart + character * 4.1f, afterB.y}});
    EXPECT_EQ(fields[0]->SelectedText(), "bcd");
    Input::AddText("X");
    Frame();
    EXPECT_EQ(fields[0]->GetText(), "aXef");
}

TEST_F(TextEditingTest, TextWiderThanTheFieldScrollsToKeepTheCaretInView) {
    InputField& field = *fields[0];
    const float character = TextMetrics::Width("0", static_cast<float>(field.FontSize()));
    const float visible =
        ScreenRectOf(*field.GetNode()).width / canvas->ScaleFactor() - 2 * InputField::kTextInset;
    Focus(fields[0]);
    Input::AddText("0123456789012345678901234567890123456789012345678");
    Frame();
    // The text has 49 characters, and the scroll needed to show its end is the part that does not
    // fit.
    const float overflow = character * 49 - visible;
    ASSERT_GT(overflow, 4 * character) << "the text is wider than the field";
    EXPECT_FLOAT_EQ(field.TextScroll(), overflow) << "the caret at the end sits at the right edge";

    // The caret moves three characters from the right edge, still within view, so the scroll must
    // not follow it.
    Strokes({{Key::Left}, {Key::Left}, {Key::Left}});
    Frame();
    EXPECT_FLOAT_EQ(field.TextScroll(), overflow) << "the view stays while the caret is inside it";
    Strokes({{Key::Home}});
    Frame();
    EXPECT_FLOAT_EQ(field.TextScroll(), 0.0f);
    Strokes({{Key::End}});
    Frame();
    EXPECT_FLOAT_EQ(field.TextScroll(), overflow);

    // A click lands on the character drawn under it, not on the one the unscrolled text has there.
    const Rect rect = ScreenRectOf(*field.GetNode());
    const float scale = canvas->ScaleFactor();
    test::ClickAt({rect.x + (InputField::kTextInset + character * 2.2f) * scale, rect.Center().y});
    // The scroll is added before rounding to the nearest boundary; adding 0.5 and cutting off the
    // fraction does the rounding.
    EXPECT_EQ(field.CaretPosition(), static_cast<size_t>(overflow / character + 2.2f + 0.5f));

    Strokes({{Key::A, false, true}, {Key::Backspace}});
    Input::AddText("ab");
    Frame();
    EXPECT_FLOAT_EQ(field.TextScroll(), 0.0f) << "a short text is never scrolled";
}

TEST_F(TextEditingTest, ClipboardCopiesCutsAndPastesButNeverAPassword) {
    fields[0]->SetTextWithoutNotify("account1");
    Focus(fields[0]);
    Strokes({{Key::A, false, true}, {Key::C, false, true}});
    Frame();
    EXPECT_EQ(Clipboard::GetText(), "account1");

    Focus(fields[1]);
    Strokes({{Key::V, false, true}, {Key::V, false, true}});
    Frame();
    EXPECT_EQ(fields[1]->GetText(), "account1account1");
    // Shift+Left selects the final 1, and cutting it replaces account1 on the clipboard.
    Strokes({{Key::Left, true}, {Key::X, false, true}});
    Frame();
    EXPECT_EQ(fields[1]->GetText(), "account1account");
    EXPECT_EQ(Clipboard::GetText(), "1");

    fields[2]->SetContentType(InputField::ContentType::Password);
    fields[2]->SetTextWithoutNotify("secret");
    Focus(fields[2]);
    Strokes({{Key::A, false, true}, {Key::C, false, true}, {Key::X, false, true}});
    Frame();
    // Still the 1 from the cut above: neither copy nor cut acts on a password field.
    EXPECT_EQ(Clipboard::GetText(), "1");
    EXPECT_EQ(fields[2]->GetText(), "secret");
}

TEST_F(TextEditingTest, EnterSubmitsAndTabMovesAmongTheFieldsOfTheScreen) {
    Focus(fields[0]);
    Input::AddText("name");
    // Text and Enter share a frame; the submit carries the text because it was queued first.
    Strokes({{Key::Enter}});
    Frame();
    EXPECT_EQ(submits, std::vector<std::string>{"name"});
    EXPECT_FALSE(fields[0]->IsFocused());

    fields[1]->SetTextWithoutNotify("old");
    Focus(fields[0]);
    // Focus moves within the frame, so text queued after Tab lands in the next field and replaces
    // old.
    Strokes({{Key::Tab}});
    Input::AddText("new");
    Frame();
    EXPECT_TRUE(fields[1]->IsFocused());
    EXPECT_EQ(fields[1]->GetText(), "new") << "the field reached by Tab has its text selected";
    // From B two Tabs go to C and back to A, passing over D.
    Strokes({{Key::Tab}, {Key::Tab}});
    Frame();
    EXPECT_TRUE(fields[0]->IsFocused()) << "Tab wraps within the screen, never to the other one";
    Strokes({{Key::Tab, true}});
    Frame();
    EXPECT_TRUE(fields[2]->IsFocused()) << "Shift+Tab goes back";
    // Tab has left A twice by now without a submit; the one entry is from Enter.
    EXPECT_TRUE(submits.size() == 1u);
}

TEST_F(TextEditingTest, TheConsoleKeyIsNeverTypedAndAnInputMethodsCompositionShows) {
    fields[0]->SetTextWithoutNotify("ab");
    Focus(fields[0]);
    // Both the key and its character arrive, and the character must be dropped.
    Input::PressKey(Key::BackQuote);
    Input::AddText("`");
    Input::ReleaseKey(Key::BackQuote);
    Frame();
    EXPECT_EQ(fields[0]->GetText(), "ab");

    Input::SetComposition("wang");
    Frame();
    EXPECT_EQ(fields[0]->DisplayText(), "abwang");
    EXPECT_EQ(fields[0]->GetText(), "ab") << "composing is not typing";
    // Two typed letters and four composed ones put the shown caret at 6.
    EXPECT_EQ(fields[0]->DisplayCaret(), 6u);
    // Committed text ends the composition without a call to clear it.
    Input::AddText("王");
    Frame();
    EXPECT_EQ(fields[0]->GetText(), "ab王");
    EXPECT_EQ(fields[0]->DisplayText(), "ab王");
}

} // namespace
