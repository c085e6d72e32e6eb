#include "app/startup/AutoplayGoal.h"

#include "app/startup/CollectionGoal.h"

const std::vector<std::string>& AutoplayGoalNames() {
    static const std::vector<std::string> kNames = {"world", "collection"};
    return kNames;
}

std::unique_ptr<AutoplayGoal> MakeAutoplayGoal(std::string_view name) {
    if (name == "collection")
        return std::make_unique<CollectionGoal>();
    return nullptr;
}
