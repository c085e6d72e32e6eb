#pragma once

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiWidget.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// One line of editable text, edited as on a desktop. A press focuses it and puts the caret under
// the pointer, a drag selects; while focused it takes typed text at the caret (replacing the
// selection), Backspace and Delete, the arrows and Home/End (with Shift: selecting), Ctrl+A/C/X/V
// through the Clipboard, and an input method's composition shown at the caret until typed. Enter
// ends the edit and reports onSubmit; a press elsewhere only ends it. The character limit counts
// characters (UTF-8 code points), 0 for none. In password mode it shows one '*' per character and
// copies nothing. Caret and selection count characters.
class InputField : public UiWidget,
                   public PointerDownHandler,
                   public PointerClickHandler,
                   public DragHandler {
public:
    enum class ContentType { Standard, Password, IntegerNumber };

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;
    // Enter was pressed in the field: the form's default action.
    Signal<const std::string&> onSubmit;

    WidgetKind Kind() const override { return WidgetKind::InputField; }

    const std::string& GetText() const { return m_Text; }
    // Replaces the text (cut to the limit) and reports the change; the caret goes to the end.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    const std::string& Placeholder() const { return m_Placeholder; }
    void SetPlaceholder(std::string placeholder) { m_Placeholder = std::move(placeholder); }
    ContentType GetContentType() const { return m_ContentType; }
    void SetContentType(ContentType type) { m_ContentType = type; }
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit) { m_CharacterLimit = limit; }
    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    Color TextColor() const { return m_TextColor; }
    void SetTextColor(Color color) { m_TextColor = color; }
    // What to show: the text (masked in password mode) with the composition at the caret, or the
    // placeholder when both are empty.
    std::string DisplayText() const;
    bool ShowsPlaceholder() const { return m_Text.empty() && m_Composition.empty(); }
    bool IsFocused() const;

    size_t CaretPosition() const { return m_Caret; }
    size_t SelectionStart() const { return std::min(m_Caret, m_Anchor); }
    size_t SelectionEnd() const { return std::max(m_Caret, m_Anchor); }
    bool HasSelection() const { return m_Caret != m_Anchor; }
    std::string SelectedText() const;
    // The caret's place in DisplayText (after the composition), in characters.
    size_t DisplayCaret() const;
    // Moves the caret to the character position; extending keeps the other end of the selection.
    void SetCaret(size_t position, bool extend = false);
    void MoveCaret(int characters, bool extend);
    void SelectAll();

    void Insert(std::string_view utf8);
    void Backspace();
    void DeleteForward();
    void Copy() const;
    void Cut();
    void Paste();
    void SetComposition(std::string_view utf8);
    const std::string& Composition() const { return m_Composition; }
    // Enter: ends the edit, then reports onSubmit.
    void Submit();
    void EndEdit();

    // The character position nearest the screen x, for the text as drawn (scrolled).
    size_t CharacterAt(float screenX) const;
    // How far the text is scrolled left, in canvas units, so that the caret stays inside the field:
    // the view moves only when the caret would leave it, and never shows room past the text's end.
    float TextScroll() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

    // The text's inset from the field's edges, in canvas units; the renderer draws it there.
    static constexpr float kTextInset = 8.0f;

protected:
    void OnDisable() override;

private:
    std::string Accepted(std::string_view text, size_t roomFor, bool atStart) const;
    size_t Length() const;
    size_t ByteOffset(size_t characters) const;
    // Removes the selection, if any; true when something was removed.
    bool EraseSelection();
    void Erase(size_t from, size_t to);
    float CanvasScale() const;
    // The width the text is shown in, in canvas units.
    float VisibleWidth() const;

    std::string m_Text;
    std::string m_Placeholder;
    std::string m_Composition;
    size_t m_Caret = 0;
    size_t m_Anchor = 0;
    ContentType m_ContentType = ContentType::Standard;
    int m_CharacterLimit = 0;
    bool m_Interactable = true;
    int m_FontSize = 24;
    Color m_TextColor = Color::Black();
    // The view's last scroll: kept between frames so the text moves only when the caret leaves it.
    mutable float m_Scroll = 0;
};

} // namespace engine
