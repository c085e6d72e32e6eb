/*
 * Shows one daily task with its progress, state buttons and reward tiles. Init stores a copy of
 * the mission and redraws the row, with ShowRewards swapping the tiles through the pool. The two
 * click handlers check the stored state again before acting: one runs the shared go action and may
 * hide the screen, the other asks the server for the reward. Neither alters the row, which changes
 * at the next Init.
 */
#include "features/ui/Item_DailyMission.h"

#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/ui/UI_Mission.h"
#include "net/session/ClientMissionModule.h"
#include "state/CommonClient.h"
#include "state/ItemModule.h"
#include "state/tiles/Item_Item.h"

namespace {

// The reward tiles, shrunk to fit the row's strip, side by side from its left.
constexpr float kRewardScale = 0.55f;
// The first three tiles stand at x -55, -3 and 49.
constexpr float kRewardPitch = 52;
constexpr float kFirstRewardX = -55;

constexpr int32_t kInProgress = 1;
constexpr int32_t kClaimable = 2;
constexpr int32_t kTaken = 3;

void SetText(const engine::Component& root, const char* path, std::string text) {
    if (auto* label = engine::FindComponent<engine::Text>(root, path))
        label->SetText(std::move(text));
}

void Show(const engine::Component& root, const char* path, bool shown) {
    if (engine::Node* node = engine::FindNode(root, path))
        node->SetActive(shown);
}

// One action serves all rows. Being a local static, it is built on first use, so it can be
// installed before any row exists and whatever the order of static initialisation.
Item_DailyMission::GoAction& GoTo() {
    static Item_DailyMission::GoAction action;
    return action;
}

// Going to these targets walks the role away from the screen.
bool LeavesTheScreen(MissionType type) {
    return type == MissionType::NpcBlock || type == MissionType::KillWildMonster ||
           type == MissionType::CatchMonster;
}

} // namespace

void Item_DailyMission::SetGoAction(GoAction action) {
    GoTo() = std::move(action);
}

void Item_DailyMission::Awake() {
    engine::BindClick(*this, "ButtonGO", [this] { ClickGO(); });
    engine::BindClick(*this, "ButtonReward", [this] { ClickReward(); });
}

void Item_DailyMission::Init(int32_t, const MissionItemData& itemData, UI_Mission* ui_mission) {
    m_Data = itemData;
    m_Screen = ui_mission;
    SetText(*this, "TextName", CommonClient::GetMissionStrName(itemData));
    SetText(*this, "TextDes", CommonClient::GetMissionStrDes(itemData));
    SetText(*this, "TextNum", CommonClient::GetMissionStrNum(itemData));
    const MissionInfoJsonItem* row = JsonModule::Instance()->GetMissionInfoJsonItemById(itemData.id);
    if (auto* slider = engine::FindComponent<engine::Slider>(*this, "Slider")) {
        // The range goes first, so the value is set against this mission's goal and not that of
        // the row's last one. A mission missing from the table gets an empty range.
        slider->SetRange(0, static_cast<float>(row ? row->num_finish : 0));
        slider->SetValueWithoutNotify(static_cast<float>(itemData.num));
    }
    Show(*this, "ButtonGO", itemData.state == kInProgress);
    Show(*this, "ButtonReward", itemData.state == kClaimable);
    Show(*this, "ImageRewarded", itemData.state == kTaken);
    ShowRewards(row ? row->listReward : std::string());
}

void Item_DailyMission::ShowRewards(const std::string& listReward) {
    engine::Node* content = engine::FindNode(*this, "ScrollViewReward/Viewport/Content");
    if (!content)
        return;
    // Every tile goes, not only the ones this row made: a pooled copy of a row brings its tiles.
    std::vector<engine::Node*> previous;
    // Gathered into a separate list first, because handing a tile to the pool can change the
    // children being walked.
    for (const auto& tile : content->Children())
        previous.push_back(tile.get());
    PoolManager& pool = *PoolManager::Instance();
    for (engine::Node* tile : previous)
        pool.putPoolObj(tile, PoolType::GameUI);
    // The old tiles are already gone here, so a mission without rewards ends with an empty strip.
    if (listReward.empty())
        return;
    size_t shown = 0;
    for (const ItemInfo& item : ItemModule::StringToListItemInfo(listReward)) {
        auto* tile = pool.GetPoolObj<Item_Item>("Item_Item", PoolType::GameUI, content);
        // A failed draw from the pool ends the loop, and the tiles placed so far stay.
        if (!tile)
            return;
        tile->Init(item, ItemActiveType::Nomal);
        engine::Node* node = tile->GetNode();
        node->SetLocalScale({kRewardScale, kRewardScale, 1});
        if (auto* rect = node->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({kFirstRewardX + kRewardPitch * static_cast<float>(shown), 0});
        // Counts placed tiles only, and so gives the next tile its column.
        ++shown;
    }
}

void Item_DailyMission::ClickGO() {
    const MissionInfoJsonItem* row =
        m_Data ? JsonModule::Instance()->GetMissionInfoJsonItemById(m_Data->id) : nullptr;
    // A found row implies that m_Data is set, which makes reading the state here valid.
    if (!row || m_Data->state != kInProgress)
        return;
    const auto type = static_cast<MissionType>(row->type);
    // Calling an empty std::function throws, so until an action is installed the click skips this
    // step. The screen below may still hide.
    if (GoTo())
        GoTo()(type, row->num_finish);
    if (LeavesTheScreen(type) && m_Screen)
        m_Screen->Hide();
}

void Item_DailyMission::ClickReward() {
    // The state is left as it is, so the reward button stays until the row is filled again.
    if (m_Data && m_Data->state == kClaimable)
        ClientMissionModule::Instance().RewardMission_C2S(m_Data->id);
}
