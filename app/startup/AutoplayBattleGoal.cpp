/*
 * Judges a wild battle: a win and a loss both meet the goal, while any other finish type fails it.
 */
#include "app/startup/AutoplayBattleGoal.h"

#include "state/Define.h"

void AutoplayBattleGoal::Judge(Context& context, int32_t type) {
    if (type == static_cast<int32_t>(FinishType::win_three) || type == static_cast<int32_t>(FinishType::Lose))
        context.succeed("fought the wild monster to the end in the automatic mode and is back on the map");
    else
        context.fail("the battle ended without a result (finish type " + std::to_string(type) + ")");
}
