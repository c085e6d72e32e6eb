/*
 * Draws one activity gift and handles its click. Init keeps a copy of the mission, follows its
 * config row to the reward item for the pictures, and sets the two markers from the state. Click
 * then acts on that copy, so it reflects the last Init, and a claim changes nothing here until
 * Init runs again.
 */
#include "features/ui/Ctrl_DailyGiftItem.h"

#include "app/TipsModule.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/MissionInfo.h"
#include "net/session/ClientMissionModule.h"
#include "state/Common.h"

namespace {

constexpr int32_t kInProgress = 1;
constexpr int32_t kClaimable = 2;
constexpr int32_t kTaken = 3;

void Show(const engine::Component& root, const char* path, bool shown) {
    if (engine::Node* node = engine::FindNode(root, path))
        node->SetActive(shown);
}

} // namespace

void Ctrl_DailyGiftItem::Awake() {
    if (auto* button = GetNode()->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { Click(); });
}

void Ctrl_DailyGiftItem::Init(const MissionItemData& itemData) {
    m_Data = itemData;
    const JsonModule& tables = *JsonModule::Instance();
    const MissionInfoJsonItem* mission = tables.GetMissionInfoJsonItemById(itemData.id);
    // Without a mission row there is no reward either, and the frame and icon keep their earlier
    // pictures.
    const ItemInfoJsonItem* reward = mission ? tables.GetItemInfoJsonItemById(mission->id_item) : nullptr;
    if (MissionInfo::GetDailySlot(itemData.id) == DailySlot::WeeklyGift) {
        if (auto* frame = GetNode()->GetComponent<engine::Image>(); frame && reward)
            frame->SetSprite(Common::GetSpriteNameByQuality(reward->quality));
    }
    // The gift shows the item it gives.
    if (auto* icon = engine::FindComponent<engine::Image>(*this, "ImageIcon");
        icon && reward && engine::TextureLibrary::Instance().Load(reward->iconName))
        icon->SetSprite(reward->iconName);
    Show(*this, "RedPoint", itemData.state == kClaimable);
    Show(*this, "ImageReward", itemData.state == kTaken);
}

void Ctrl_DailyGiftItem::Click() {
    if (!m_Data)
        return;
    // A taken gift matches neither branch, so clicking it does nothing.
    if (m_Data->state == kClaimable)
        ClientMissionModule::Instance().RewardMission_C2S(m_Data->id);
    else if (m_Data->state == kInProgress)
        TipsModule::Instance()->AddTips("活跃度不足，无法领取");
}
