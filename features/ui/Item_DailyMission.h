#pragma once

#include "engine/core/Component.h"
#include "net/proto/ProtoRecords.h"

#include "state/Define.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class UI_Mission;

// A daily task row. Prefab "Item_DailyMission": "TextName", "TextDes", "TextNum", "Slider",
// "ButtonGO" (in progress), "ButtonReward" (claimable), "ImageRewarded" (taken),
// "ScrollViewReward/Viewport/Content" (the reward tiles).
class Item_DailyMission : public engine::Component {
public:
    // Where a mission's "go" leads (the world's routing by mission type, with the mission's
    // `num_finish`); the world lives beside this library, so the composition root installs it.
    using GoAction = std::function<void(MissionType type, int32_t id_go)>;
    static void SetGoAction(GoAction action);

    void Init(int32_t index, const MissionItemData& itemData, UI_Mission* ui_mission);
    void ClickGO();
    void ClickReward();

protected:
    void Awake() override;

private:
    void ShowRewards(const std::string& listReward);

    std::optional<MissionItemData> m_Data;
    UI_Mission* m_Screen = nullptr;
};
