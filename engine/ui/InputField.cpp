#include "engine/ui/InputField.h"

#include "base/Utf8.h"
#include "engine/core/FrameLoop.h"
#include "engine/prefab/JsonMath.h"
#include "engine/ui/EventSystem.h"

#include <array>
#include <limits>

namespace engine {

namespace {

constexpr std::array<const char*, 3> kContentTypeNames{"Standard", "Password", "IntegerNumber"};

EventSystem* CurrentEvents() {
    FrameLoop* loop = FrameLoop::CurrentOrNull();
    return loop ? &loop->System<EventSystem>() : nullptr;
}

} // namespace

std::string InputField::Accepted(std::string_view text, size_t roomFor) const {
    std::string accepted;
    for (char c : text) {
        if (c == '\n' || c == '\r')
            continue;
        if (m_ContentType == ContentType::IntegerNumber) {
            bool leadingMinus = c == '-' && m_Text.empty() && accepted.empty();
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
    m_Text = std::string(Utf8::Prefix(text, limit));
}

void InputField::SetText(std::string_view text) {
    std::string before = m_Text;
    SetTextWithoutNotify(text);
    if (m_Text != before)
        onValueChanged.Invoke(m_Text);
}

std::string InputField::DisplayText() const {
    if (m_Text.empty())
        return m_Placeholder;
    if (m_ContentType == ContentType::Password)
        return std::string(Utf8::Length(m_Text), '*');
    return m_Text;
}

bool InputField::IsFocused() const {
    EventSystem* events = CurrentEvents();
    return events && events->Focused() == this;
}

void InputField::Insert(std::string_view utf8Text) {
    size_t room = std::numeric_limits<size_t>::max();
    if (m_CharacterLimit > 0) {
        size_t used = Utf8::Length(m_Text);
        room = used >= static_cast<size_t>(m_CharacterLimit) ? 0 : m_CharacterLimit - used;
    }
    std::string accepted = Accepted(utf8Text, room);
    // Each character is a change, as when typed one by one.
    for (size_t count = 1; count <= Utf8::Length(accepted); ++count) {
        std::string_view upTo = Utf8::Prefix(accepted, count);
        std::string_view previous = Utf8::Prefix(accepted, count - 1);
        m_Text += upTo.substr(previous.size());
        onValueChanged.Invoke(m_Text);
    }
}

void InputField::Backspace() {
    if (m_Text.empty())
        return;
    Utf8::PopBack(m_Text);
    onValueChanged.Invoke(m_Text);
}

void InputField::EndEdit() {
    if (EventSystem* events = CurrentEvents(); events && events->Focused() == this)
        events->Forget(this);
    onEndEdit.Invoke(m_Text);
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (!m_Interactable)
        return;
    if (EventSystem* events = CurrentEvents())
        events->SetFocus(this);
}

void InputField::OnDisable() {
    if (EventSystem* events = CurrentEvents())
        events->Forget(this);
}

void InputField::LoadSettings(const nlohmann::json& settings) {
    UiWidget::LoadSettings(settings);
    ReadSetting(settings, "placeholder", m_Placeholder);
    ReadSetting(settings, "characterLimit", m_CharacterLimit);
    ReadSetting(settings, "interactable", m_Interactable);
    ReadSetting(settings, "fontSize", m_FontSize);
    ReadSetting(settings, "textColor", m_TextColor);
    std::string type;
    ReadSetting(settings, "contentType", type);
    for (size_t i = 0; i < kContentTypeNames.size(); ++i)
        if (type == kContentTypeNames[i])
            m_ContentType = static_cast<ContentType>(i);
    std::string text;
    ReadSetting(settings, "text", text);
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
