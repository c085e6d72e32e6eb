#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {

// Fills the Text on its node with the string of a text id, asked of a provider the game plugs in
// (its language table). It fills itself when it starts and whenever Refresh (or RefreshAll, for
// every enabled one) is called.
class LocalizedText : public Component {
public:
    using Provider = std::function<std::string(int id)>;

    static void SetProvider(Provider provider);
    static void RefreshAll();

    int TextId() const { return m_TextId; }
    void SetTextId(int id) { m_TextId = id; }
    void Refresh();

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void Start() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_TextId = 0;
};

} // namespace engine
