/*
 * Holds the list of goal names and the factory that turns a name into its goal object. The two are
 * separate, so a new goal has to be added to both: the list alone would offer a name that yields
 * no goal.
 */
#include "app/startup/AutoplayGoal.h"

#include "app/startup/ArenaGoal.h"
#include "app/startup/AutoplayBattleGoal.h"
#include "app/startup/AutoplayCatchGoal.h"
#include "app/startup/AutoplayNpcGoal.h"
#include "app/startup/CollectionGoal.h"
#include "app/startup/ExploreGoal.h"
#include "app/startup/IdleGoal.h"
#include "app/startup/MissionsGoal.h"
#include "app/startup/ReconnectGoal.h"
#include "app/startup/SkillsGoal.h"

const std::vector<std::string>& AutoplayGoalNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> kNames = {
        "world",      "idle",      "explore", "battle",   "catch",  "npc",
        "collection", "reconnect", "arena",   "missions", "skills",
    };
    return kNames;
}

// Names must match exactly, case included. Each call makes a new goal, owned by the caller.
std::unique_ptr<AutoplayGoal> MakeAutoplayGoal(std::string_view name) {
    if (name == "idle")
        return std::make_unique<IdleGoal>();
    if (name == "explore")
        return std::make_unique<ExploreGoal>();
    if (name == "battle")
        return std::make_unique<AutoplayBattleGoal>();
    if (name == "catch")
        return std::make_unique<AutoplayCatchGoal>();
    if (name == "npc")
        return std::make_unique<AutoplayNpcGoal>();
    if (name == "collection")
        return std::make_unique<CollectionGoal>();
    if (name == "reconnect")
        return std::make_unique<ReconnectGoal>();
    if (name == "arena")
        return std::make_unique<ArenaGoal>();
    if (name == "missions")
        return std::make_unique<MissionsGoal>();
    if (name == "skills")
        return std::make_unique<SkillsGoal>();
    // "world" ends up here too, and the driver then succeeds as soon as the game scene is loaded.
    return nullptr;
}
