#pragma once

#include "state/Define.h"
#include "state/ItemInfo.h"

#include <cstdint>
#include <string>
#include <vector>

// One arena reward box: a bag item of an arena box kind whose content is "state,grade".
class ArenaBoxInfo {
public:
    int32_t index = -1;
    ItemInfo itemInfo;
    ArenaBoxState state = ArenaBoxState::state_lock;
    int32_t grade = 0;

    // A content of fewer than two numbers reads as a locked box of grade 0.
    void Init(int32_t boxIndex, const ItemInfo& item);
    std::string GetStrTextGrade() const;
    // The unlock duration in hours, two decimals: "{0}小时".
    std::string GetStrUnlockTime() const;
    void SetState(ArenaBoxState newState);
    // Gold, trainer experience, monster experience items and Starsand, scaled by quality and grade.
    std::vector<ItemInfo> GetListReward() const;

private:
    double Quality() const;
};
