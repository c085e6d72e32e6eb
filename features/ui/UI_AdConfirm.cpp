/*
 * Runs the panel that offers diamonds or a video for the same reward. Init stores the type, the
 * diamond callback and the video arguments, then fills the texts from the ad table row. The
 * diamond button runs the callback, the video button hands type and arguments to RewardAdModule,
 * and both then close the panel. While enabled, the panel refreshes its video counter on
 * UpdateOtherInfo events.
 */
#include "features/ui/UI_AdConfirm.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "base/Log.h"
#include "base/TextTranslation.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Text.h"
#include "features/ui/RewardAdModule.h"

namespace {

std::string AdTypeName(AdType type) {
    switch (type) {
    case AdType::Null:
        return "Null";
    case AdType::Video_Attr:
        return "Video_Attr";
    }
    // A value outside the enumerators is logged as its number.
    return std::to_string(static_cast<int32_t>(type));
}

void SetText(engine::Text* text, std::string value) {
    if (text)
        text->SetText(std::move(value));
}

} // namespace

void UI_AdConfirm::Awake() {
    textContent = engine::FindComponent<engine::Text>(*this, "Panel/TextContent");
    textDiamond = engine::FindComponent<engine::Text>(*this, "Panel/ButtonDiamond/Text");
    textAdTips = engine::FindComponent<engine::Text>(*this, "Panel/ButtonAd/TextAdTips");
    engine::BindClick(*this, "Panel/ButtonDiamond", [this] { ClickDiamond(); });
    engine::BindClick(*this, "Panel/ButtonAd", [this] { ClickAd(); });
    engine::BindClick(*this, "Panel/ButtonClose", [this] { ClickClose(); });
}

void UI_AdConfirm::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateOtherInfo, this, &UI_AdConfirm::UpdateAdTips);
}

void UI_AdConfirm::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateOtherInfo, this, &UI_AdConfirm::UpdateAdTips);
}

void UI_AdConfirm::Init(AdType type, std::function<void()> action, std::vector<std::string> args) {
    m_CurType = type;
    actionDiamond = std::move(action);
    curArgs = std::move(args);
    JsonModule* tables = JsonModule::Instance();
    // Points at the table's own row, which is not owned here; null when there is no table.
    json = tables ? tables->GetAdInfoJsonItemById(static_cast<int32_t>(type)) : nullptr;
    if (!json) {
        LogMissingRow();
        return;
    }
    if (type == AdType::Video_Attr) {
        SetText(textContent, TextTranslation::Translate("请选择刷新个体值的方式"));
        SetText(textDiamond, std::to_string(num_Attr));
        UpdateAdTips();
    }
}

// Also runs as an event listener, so it checks the row again: Init may have found none.
void UI_AdConfirm::UpdateAdTips() {
    if (!json) {
        LogMissingRow();
        SetText(textAdTips, "");
        return;
    }
    const GameManager* game = GameManager::Instance();
    const int32_t watched =
        game ? game->otherInfo.GetCurAdNumByAdType(static_cast<int32_t>(AdType::Video_Attr)) : 0;
    // With 2 videos watched and a max_num of 5, the counter ends in "2/5)".
    SetText(textAdTips, TextTranslation::Translate("可额外获得钻石(") + std::to_string(watched) + "/" +
                            std::to_string(json->max_num) + ")");
}

void UI_AdConfirm::ClickDiamond() {
    const GameManager* game = GameManager::Instance();
    const int32_t diamonds = game && game->roleInfo ? game->roleInfo->diamond : 0;
    // With no role loaded the balance counts as 0. At 39 diamonds the panel stays open with a tip;
    // at 40 the callback runs.
    if (diamonds < num_Attr) {
        TipsModule::Instance()->AddTips("钻石不足");
        return;
    }
    // Moved out and cleared before the call, so the callback cannot run a second time.
    std::function<void()> action = std::move(actionDiamond);
    actionDiamond = nullptr;
    if (action)
        action();
    Close();
}

void UI_AdConfirm::ClickAd() {
    if (RewardAdModule* ads = RewardAdModule::Instance())
        ads->ShowRewardAd(m_CurType, curArgs);
    Close();
}

void UI_AdConfirm::ClickClose() {
    Close();
}

void UI_AdConfirm::LogMissingRow() const {
    Log::Error("Error, json为null，curType = " + AdTypeName(m_CurType));
}

void UI_AdConfirm::Close() {
    // Drops the callback so that the pooled panel does not keep its captures alive.
    actionDiamond = nullptr;
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
