/*
 * Puts the string for one language id into the Text component found on the same node. Awake caches
 * the component, which UpdateText then fills whenever Start or a Change_language event calls it.
 * The id comes from the prefab settings and is saved back under the same key.
 */
#include "config/ui/Tool_TextLanguage.h"

#include "app/EventCenter.h"
#include "config/JsonModule.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/JsonMath.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

void Tool_TextLanguage::Register() {
    engine::ComponentRegistry::Register<Tool_TextLanguage>("Tool_TextLanguage");
}

void Tool_TextLanguage::Awake() {
    text = GetComponent<engine::Text>();
}

void Tool_TextLanguage::UpdateText() {
    const JsonModule* tables = JsonModule::Instance();
    // While either pointer is null, the call leaves the shown text as it was.
    if (text && tables)
        text->SetText(tables->GetLanguageStrById(idL));
}

void Tool_TextLanguage::OnEnable() {
    EventCenter::AddListener(EventListenerType::Change_language, this, &Tool_TextLanguage::UpdateText);
}

void Tool_TextLanguage::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::Change_language, this, &Tool_TextLanguage::UpdateText);
}

void Tool_TextLanguage::LoadSettings(const nlohmann::json& settings) {
    engine::ReadSetting(settings, "idL", idL);
}

void Tool_TextLanguage::SaveSettings(nlohmann::json& settings) const {
    settings["idL"] = idL;
}
