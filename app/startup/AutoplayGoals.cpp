#include "app/startup/AutoplayGoal.h"

#include "app/startup/ExploreGoal.h"

const std::vector<std::string>& AutoplayGoalNames() {
    static const std::vector<std::string> kNames = {"world", "explore"};
    return kNames;
}

std::unique_ptr<AutoplayGoal> MakeAutoplayGoal(std::string_view name) {
    if (name == "explore")
        return std::make_unique<ExploreGoal>();
    return nullptr;
}
