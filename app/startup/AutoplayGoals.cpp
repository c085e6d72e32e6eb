#include "app/startup/AutoplayGoal.h"

#include "app/startup/AutoplayBattleGoal.h"
#include "app/startup/AutoplayCatchGoal.h"
#include "app/startup/AutoplayNpcGoal.h"

const std::vector<std::string>& AutoplayGoalNames() {
    static const std::vector<std::string> kNames = {"world", "battle", "catch", "npc"};
    return kNames;
}

std::unique_ptr<AutoplayGoal> MakeAutoplayGoal(std::string_view name) {
    if (name == "battle")
        return std::make_unique<AutoplayBattleGoal>();
    if (name == "catch")
        return std::make_unique<AutoplayCatchGoal>();
    if (name == "npc")
        return std::make_unique<AutoplayNpcGoal>();
    return nullptr;
}
