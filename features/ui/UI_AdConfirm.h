#pragma once

#include "app/AdConfirmScreen.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Text;
}
struct AdInfoJsonItem;

// The choice between paying with diamonds and watching a rewarded video. Prefab "UI_AdConfirm":
// "Panel/TextContent", "Panel/ButtonDiamond" with "Text", "Panel/ButtonAd" with "TextAdTips",
// "Panel/ButtonClose".
class UI_AdConfirm : public engine::Component, public AdConfirmScreen {
public:
    // The diamond price of an attribute re-roll.
    static constexpr int32_t num_Attr = 40;

    void Init(AdType type, std::function<void()> actionDiamond, std::vector<std::string> args) override;
    void UpdateAdTips();
    void ClickDiamond();
    void ClickAd();
    void ClickClose();

    AdType curType() const { return m_CurType; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LogMissingRow() const;
    void Close();

    engine::Text* textContent = nullptr;
    engine::Text* textDiamond = nullptr;
    engine::Text* textAdTips = nullptr;
    const AdInfoJsonItem* json = nullptr;
    AdType m_CurType = AdType::Null;
    std::vector<std::string> curArgs;
    std::function<void()> actionDiamond;
};
