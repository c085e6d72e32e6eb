#pragma once

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiWidget.h"

#include <string>
#include <string_view>

namespace engine {

// One line of editable text. A click focuses it; while focused it takes typed text, backspace and
// enter (which ends the edit, as does a press elsewhere). The character limit counts characters
// (UTF-8 code points), 0 for none. In password mode it shows one '*' per character.
class InputField : public UiWidget, public PointerClickHandler {
public:
    enum class ContentType { Standard, Password, IntegerNumber };

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    WidgetKind Kind() const override { return WidgetKind::InputField; }

    const std::string& GetText() const { return m_Text; }
    // Replaces the text (cut to the limit) and reports the change.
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
    // What to show: the text (masked in password mode), or the placeholder when empty.
    std::string DisplayText() const;
    bool ShowsPlaceholder() const { return m_Text.empty(); }
    bool IsFocused() const;

    void Insert(std::string_view utf8);
    void Backspace();
    void EndEdit();

    void OnPointerClick(const PointerEventData& event) override;

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void OnDisable() override;

private:
    std::string Accepted(std::string_view text, size_t roomFor) const;

    std::string m_Text;
    std::string m_Placeholder;
    ContentType m_ContentType = ContentType::Standard;
    int m_CharacterLimit = 0;
    bool m_Interactable = true;
    int m_FontSize = 24;
    Color m_TextColor = Color::Black();
};

} // namespace engine
