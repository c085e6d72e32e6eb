/*
 * Finds a monster by id, finds a free team slot and passes hit-point changes on to the monster.
 */
#include "state/MonsterModule.h"

#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"

#include <algorithm>

MonsterInfo* MonsterModule::GetMonsterInfoById(const std::vector<std::unique_ptr<MonsterInfo>>& list,
                                               int32_t id) {
    const auto found =
        std::find_if(list.begin(), list.end(), [id](const auto& monster) { return monster->id == id; });
    // The list still owns the monster, so the pointer is good only while its entry stays there.
    return found == list.end() ? nullptr : found->get();
}

int32_t MonsterModule::GetFreeFMNum(const std::vector<std::unique_ptr<FightMonsterInfo>>& list) {
    for (int32_t slot = 0; slot < kTeamSize; ++slot) {
        const bool taken = std::any_of(list.begin(), list.end(), [slot](const auto& entry) {
            const MonsterInfo* monster = entry->monsterInfo;
            // Entries without a monster, or whose monster is not in the Fight state, do not occupy
            // a slot.
            return monster != nullptr && monster->state == MonsterState::Fight && monster->num_state == slot;
        });
        if (!taken)
            return slot;
    }
    return -1;
}

bool MonsterModule::ChangeMonsterHp(MonsterInfo& monsterInfo, int32_t changeNum) {
    monsterInfo.ChangeCurHp(changeNum);
    return true;
}
