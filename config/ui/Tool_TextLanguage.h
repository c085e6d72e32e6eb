#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class Text;
}

// Binds the Text on its node to a language id: filled when it first starts, and again on every
// Change_language while it is enabled. A disabled one keeps its text until it is refreshed.
class Tool_TextLanguage : public engine::Component {
public:
    // The prefab registry knows it under its class name, with the setting "idL".
    static void Register();

    int32_t IdL() const { return idL; }
    void SetIdL(int32_t id) { idL = id; }
    void UpdateText();

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void Awake() override;
    void Start() override { UpdateText(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Text* text = nullptr;
    int32_t idL = 0;
};
