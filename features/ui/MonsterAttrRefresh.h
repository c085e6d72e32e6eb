#pragma once

#include <cstdint>

// The monster panel's re-roll of a monster's individual values: the player chooses between
// paying diamonds (refresh type 1) and watching a rewarded video (refresh type 2).
class MonsterAttrRefresh {
public:
    static constexpr int32_t kRefreshByDiamond = 1;

    // Opens "UI_AdConfirm" for the owned monster.
    static void ShowChoice(int32_t id_monsterSql);
};
