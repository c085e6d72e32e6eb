#pragma once

#include "engine/core/Component.h"
#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <optional>

class UI_Mission;

// A daily task row. Prefab "Item_DailyMission": "TextName", "TextDes", "TextNum", "Slider",
// "ButtonGO" (in progress), "ButtonReward" (claimable), "ImageRewarded" (taken).
class Item_DailyMission : public engine::Component {
public:
    void Init(int32_t index, const MissionItemData& itemData, UI_Mission* ui_mission);
    void ClickGO();
    void ClickReward();

protected:
    void Awake() override;

private:
    std::optional<MissionItemData> m_Data;
    UI_Mission* m_Screen = nullptr;
};
