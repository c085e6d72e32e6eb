/*
 * Edits one line of UTF-8 text whose caret and anchor count characters, turned into byte offsets
 * only where the string is cut. Typed and pasted text goes through Insert, deletions through
 * Erase, and the public edits report onValueChanged once the text has changed, so a listener may
 * write it back. The EventSystem holds the focus: a press asks for it, and EndEdit and OnDisable
 * give it up. Pointer hits are measured on the masked, scrolled text, with the scroll kept from
 * one call to the next.
 */
#include "engine/ui/InputField.h"

#include "base/TextTranslation.h"
#include "base/Utf8.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/input/Clipboard.h"
#include "engine/prefab/JsonMath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiTraversal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Indexed by ContentType's value when loading and saving, so the order must match the enum's.
constexpr std::array<const char*, 3> kContentTypeNames{"Standard", "Password", "IntegerNumber"};

// Null when there is no current frame loop; each caller checks before use.
EventSystem* CurrentEvents() {
    FrameLoop* loop = FrameLoop::CurrentOrNull();
    return loop ? &loop->System<EventSystem>() : nullptr;
}

} // namespace

size_t InputField::Length() const {
    return Utf8::Length(m_Text);
}

size_t InputField::ByteOffset(size_t characters) const {
    return Utf8::Prefix(m_Text, characters).size();
}

// Goes byte by byte without splitting characters, since the bytes of a multi-byte UTF-8 character
// never equal an ASCII one. The room is applied after the filter, so dropped characters use none
// of it: "1a2" in an integer field with room for 2 gives "12".
std::string InputField::Accepted(std::string_view text, size_t roomFor, bool atStart) const {
    std::string accepted;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t')
            continue;
        if (m_ContentType == ContentType::IntegerNumber) {
            // A minus passes only as the first accepted character at the start of a text that has
            // none there yet: "-5" typed before "3" gives "-53".
            bool leadingMinus =
                c == '-' && atStart && accepted.empty() && (m_Text.empty() || m_Text[0] != '-');
            if (!(c >= '0' && c <= '9') && !leadingMinus)
                continue;
        }
        accepted += c;
    }
    return std::string(Utf8::Prefix(accepted, roomFor));
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    size_t limit =
        m_CharacterLimit > 0 ? static_cast<size_t>(m_CharacterLimit) : std::numeric_limits<size_t>::max();
    std::string_view kept = Utf8::Prefix(text, limit);
    // The same text keeps the caret: listeners that filter what is typed write it back.
    if (kept == m_Text)
        return;
    m_Text = std::string(kept);
    // Moving both ends drops the selection, whose old positions could lie past the new text.
    m_Caret = m_Anchor = Length();
}

void InputField::SetText(std::string_view text) {
    // Compared after the cut to the limit: with a limit of 3, setting "abcd" over "abc" reports
    // nothing.
    std::string before = m_Text;
    SetTextWithoutNotify(text);
    if (m_Text != before)
        onValueChanged.Invoke(m_Text);
}

std::string InputField::DisplayText() const {
    if (ShowsPlaceholder())
        return m_Placeholder;
    // One '*' per character, not per byte, so that m_Caret fits the masked text as well.
    std::string shown = m_ContentType == ContentType::Password ? std::string(Length(), '*') : m_Text;
    std::string composing = m_ContentType == ContentType::Password
                                ? std::string(Utf8::Length(m_Composition), '*')
                                : m_Composition;
    size_t at = Utf8::Prefix(shown, m_Caret).size();
    return shown.insert(at, composing);
}

size_t InputField::DisplayCaret() const {
    return m_Caret + Utf8::Length(m_Composition);
}

bool InputField::IsFocused() const {
    EventSystem* events = CurrentEvents();
    return events && events->Focused() == this;
}

std::string InputField::SelectedText() const {
    size_t from = ByteOffset(SelectionStart());
    return m_Text.substr(from, ByteOffset(SelectionEnd()) - from);
}

void InputField::SetCaret(size_t position, bool extend) {
    m_Caret = std::min(position, Length());
    if (!extend)
        m_Anchor = m_Caret;
}

// With a selection and no extending, the step only collapses it to the side it points to: from
// 2..5 selected, left gives 2 and right gives 5.
void InputField::MoveCaret(int characters, bool extend) {
    if (HasSelection() && !extend) {
        SetCaret(characters < 0 ? SelectionStart() : SelectionEnd());
        return;
    }
    // Signed, so that a step left from 0 gives -1 and is held at 0 instead of wrapping to a huge
    // position.
    long target = static_cast<long>(m_Caret) + characters;
    SetCaret(static_cast<size_t>(std::max(0L, target)), extend);
}

void InputField::SelectAll() {
    m_Anchor = 0;
    m_Caret = Length();
}

// Takes character positions, from not above to, and leaves the reporting to the caller.
void InputField::Erase(size_t from, size_t to) {
    size_t begin = ByteOffset(from);
    m_Text.erase(begin, ByteOffset(to) - begin);
    m_Caret = m_Anchor = from;
}

bool InputField::EraseSelection() {
    if (!HasSelection())
        return false;
    Erase(SelectionStart(), SelectionEnd());
    return true;
}

void InputField::Insert(std::string_view utf8Text) {
    // The selection goes first, so that the room under the limit and the test for the start see
    // the text without it.
    bool changed = EraseSelection();
    size_t room = std::numeric_limits<size_t>::max();
    if (m_CharacterLimit > 0) {
        size_t used = Length();
        // The text may already be longer than a limit set later; subtracting would then wrap
        // around.
        room = used >= static_cast<size_t>(m_CharacterLimit) ? 0 : m_CharacterLimit - used;
    }
    std::string accepted = Accepted(utf8Text, room, m_Caret == 0);
    // With nothing to insert the loop below reports nothing, so the erased selection is reported
    // here.
    if (changed && accepted.empty())
        onValueChanged.Invoke(m_Text);
    // Each character is a change, as when typed one by one; a listener may rewrite the text.
    for (size_t count = 1; count <= Utf8::Length(accepted); ++count) {
        std::string_view upTo = Utf8::Prefix(accepted, count);
        // What the longer prefix adds to the shorter one is a single character with all its bytes.
        std::string_view character = upTo.substr(Utf8::Prefix(accepted, count - 1).size());
        m_Text.insert(ByteOffset(m_Caret), character);
        SetCaret(m_Caret + 1);
        onValueChanged.Invoke(m_Text);
        // Holds the caret within what the listener left and drops any selection it made, so the
        // next character goes in at a valid place.
        SetCaret(m_Caret);
    }
}

void InputField::Backspace() {
    if (!EraseSelection()) {
        if (m_Caret == 0)
            return;
        Erase(m_Caret - 1, m_Caret);
    }
    onValueChanged.Invoke(m_Text);
}

void InputField::DeleteForward() {
    if (!EraseSelection()) {
        if (m_Caret >= Length())
            return;
        Erase(m_Caret, m_Caret + 1);
    }
    onValueChanged.Invoke(m_Text);
}

void InputField::Copy() const {
    if (HasSelection() && m_ContentType != ContentType::Password)
        Clipboard::SetText(SelectedText());
}

void InputField::Cut() {
    // Password mode is tested here as well as in Copy; otherwise the text would be erased without
    // reaching the clipboard.
    if (!HasSelection() || m_ContentType == ContentType::Password)
        return;
    Copy();
    Backspace();
}

void InputField::Paste() {
    std::string pasted = Clipboard::GetText();
    // An empty clipboard still replaces a selection, which deletes it.
    if (!pasted.empty() || HasSelection())
        Insert(pasted);
}

void InputField::SetComposition(std::string_view utf8) {
    m_Composition = std::string(utf8);
}

void InputField::Submit() {
    // Ending the edit first means onSubmit gets the text as the onEndEdit listeners left it.
    EndEdit();
    onSubmit.Invoke(m_Text);
}

void InputField::EndEdit() {
    m_Composition.clear();
    // The focus is dropped before the listeners run, so one that focuses another field keeps its
    // choice. Forget is used because SetFocus would end this edit again.
    if (EventSystem* events = CurrentEvents(); events && events->Focused() == this)
        events->Forget(this);
    onEndEdit.Invoke(m_Text);
}

float InputField::CanvasScale() const {
    const Canvas* canvas = GetNode() ? GetNode()->GetComponentInParent<Canvas>() : nullptr;
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

float InputField::VisibleWidth() const {
    if (!GetNode())
        return 0;
    // The screen rectangle is in pixels: 300 wide at scale 2 gives 150 canvas units, less 16 for
    // both insets, so 134.
    return std::max(0.0f, ScreenRectOf(*GetNode()).width / CanvasScale() - 2 * kTextInset);
}

float InputField::TextScroll() const {
    if (ShowsPlaceholder()) {
        m_Scroll = 0;
        return m_Scroll;
    }
    const std::string shown = DisplayText();
    const auto size = static_cast<float>(m_FontSize);
    const float caret = TextMetrics::Width(Utf8::Prefix(shown, DisplayCaret()), size);
    const float visible = VisibleWidth();
    const float overflow = std::max(0.0f, TextMetrics::Width(shown, size) - visible);
    // The lower bound keeps the caret from passing the right edge, the upper one from passing the
    // left edge or showing room past the end. For text 300 wide, 100 visible and the caret at 250,
    // the range is 150..200: an old scroll of 0 becomes 150, while 180 stays.
    m_Scroll = std::clamp(m_Scroll, std::max(0.0f, caret - visible), std::min(caret, overflow));
    return m_Scroll;
}

size_t InputField::CharacterAt(float screenX) const {
    if (m_Text.empty() || !GetNode())
        return 0;
    float scale = CanvasScale();
    // Distance in pixels from the start of the text, including the part scrolled out of view;
    // inset and scroll are in canvas units and need the scale.
    float x = screenX - (ScreenRectOf(*GetNode()).x + kTextInset * scale) + TextScroll() * scale;
    float size = static_cast<float>(m_FontSize) * scale;
    std::string shown = m_ContentType == ContentType::Password ? std::string(Length(), '*') : m_Text;
    float before = 0;
    for (size_t i = 1; i <= Length(); ++i) {
        float after = TextMetrics::Width(Utf8::Prefix(shown, i), size);
        // The middle of a character decides: for one spanning 10 to 20, an x of 14 gives the
        // position before it and 15 the one after.
        if (x < (before + after) / 2)
            return i - 1;
        before = after;
    }
    return Length();
}

void InputField::OnPointerDown(const PointerEventData& event) {
    if (!m_Interactable)
        return;
    if (EventSystem* events = CurrentEvents())
        events->SetFocus(this);
    // Also moves the anchor here, which is the fixed end that OnDrag selects from.
    SetCaret(CharacterAt(event.position.x));
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (!m_Interactable)
        return;
    if (EventSystem* events = CurrentEvents())
        events->SetFocus(this);
}

void InputField::OnBeginDrag(const PointerEventData& event) {
    // Selects up to the pointer at once rather than from the next move on.
    OnDrag(event);
}

void InputField::OnDrag(const PointerEventData& event) {
    if (m_Interactable && IsFocused())
        SetCaret(CharacterAt(event.position.x), true);
}

void InputField::OnDisable() {
    m_Composition.clear();
    if (EventSystem* events = CurrentEvents())
        events->Forget(this);
}

void InputField::LoadSettings(const nlohmann::json& settings) {
    UiWidget::LoadSettings(settings);
    ReadSetting(settings, "placeholder", m_Placeholder);
    m_Placeholder = TextTranslation::Translate(m_Placeholder);
    ReadSetting(settings, "characterLimit", m_CharacterLimit);
    ReadSetting(settings, "interactable", m_Interactable);
    ReadSetting(settings, "fontSize", m_FontSize);
    ReadSetting(settings, "textColor", m_TextColor);
    std::string type;
    ReadSetting(settings, "contentType", type);
    // A name that matches none leaves the content type as it was.
    for (size_t i = 0; i < kContentTypeNames.size(); ++i)
        if (type == kContentTypeNames[i])
            m_ContentType = static_cast<ContentType>(i);
    std::string text;
    ReadSetting(settings, "text", text);
    // Set after the character limit is read, so that the limit cuts it, and without telling
    // listeners.
    SetTextWithoutNotify(text);
}

void InputField::SaveSettings(nlohmann::json& settings) const {
    UiWidget::SaveSettings(settings);
    settings["text"] = m_Text;
    settings["placeholder"] = m_Placeholder;
    settings["characterLimit"] = m_CharacterLimit;
    settings["interactable"] = m_Interactable;
    settings["fontSize"] = m_FontSize;
    settings["textColor"] = m_TextColor;
    settings["contentType"] = kContentTypeNames[static_cast<size_t>(m_ContentType)];
}

} // namespace engine
