#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class FightMonsterInfo;
class MonsterInfo;

// Collection lookups and hit-point changes; holds no state.
class MonsterModule {
public:
    static constexpr int32_t kTeamSize = 6;

    static MonsterInfo* GetMonsterInfoById(const std::vector<std::unique_ptr<MonsterInfo>>& list, int32_t id);
    // The lowest team slot 0..5 no entry occupies, or -1 when the team is full.
    static int32_t GetFreeFMNum(const std::vector<std::unique_ptr<FightMonsterInfo>>& list);
    static bool ChangeMonsterHp(MonsterInfo& monsterInfo, int32_t changeNum);
};
