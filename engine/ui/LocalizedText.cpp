/*
 * Keeps one string provider and a list of the enabled components, so that a single call can look
 * up every enabled text again by its id.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/prefab/JsonMath.h"
#include "engine/ui/Text.h"

#include <vector>

namespace engine {

namespace {

LocalizedText::Provider& TheProvider() {
    static LocalizedText::Provider provider;
    return provider;
}

std::vector<LocalizedText*>& Enabled() {
    static std::vector<LocalizedText*> texts;
    return texts;
}

} // namespace

void LocalizedText::SetProvider(Provider provider) {
    TheProvider() = std::move(provider);
}

void LocalizedText::RefreshAll() {
    // Works on a copy, because a refresh may enable or disable components and so change the list
    // during the loop.
    std::vector<LocalizedText*> texts = Enabled();
    for (LocalizedText* text : texts)
        text->Refresh();
}

void LocalizedText::Refresh() {
    Text* text = GetComponent<Text>();
    // An empty provider would throw when called; without one the Text keeps its string.
    if (text && TheProvider())
        text->SetText(TheProvider()(m_TextId));
}

void LocalizedText::OnEnable() {
    Enabled().push_back(this);
}

void LocalizedText::OnDisable() {
    std::erase(Enabled(), this);
}

void LocalizedText::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "textId", m_TextId);
}

void LocalizedText::SaveSettings(nlohmann::json& settings) const {
    settings["textId"] = m_TextId;
}

} // namespace engine
