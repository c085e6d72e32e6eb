#include "features/ui/Item_DailyMission.h"

#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/ui/UI_Mission.h"
#include "net/session/ClientMissionModule.h"
#include "state/CommonClient.h"

namespace {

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
        slider->SetRange(0, static_cast<float>(row ? row->num_finish : 0));
        slider->SetValueWithoutNotify(static_cast<float>(itemData.num));
    }
    Show(*this, "ButtonGO", itemData.state == kInProgress);
    Show(*this, "ButtonReward", itemData.state == kClaimable);
    Show(*this, "ImageRewarded", itemData.state == kTaken);
}

void Item_DailyMission::ClickGO() {
    const MissionInfoJsonItem* row =
        m_Data ? JsonModule::Instance()->GetMissionInfoJsonItemById(m_Data->id) : nullptr;
    if (!row || m_Data->state != kInProgress)
        return;
    const auto type = static_cast<MissionType>(row->type);
    if (GoTo())
        GoTo()(type, row->num_finish);
    if (LeavesTheScreen(type) && m_Screen)
        m_Screen->Hide();
}

void Item_DailyMission::ClickReward() {
    if (m_Data && m_Data->state == kClaimable)
        ClientMissionModule::Instance().RewardMission_C2S(m_Data->id);
}
