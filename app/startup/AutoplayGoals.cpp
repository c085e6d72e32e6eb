#include "app/startup/AutoplayGoal.h"

const std::vector<std::string>& AutoplayGoalNames() {
    static const std::vector<std::string> kNames = {"world"};
    return kNames;
}

std::unique_ptr<AutoplayGoal> MakeAutoplayGoal(std::string_view) {
    return nullptr;
}
