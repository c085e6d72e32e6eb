/*
 * Turns wild groups on and off by their flat distance to the avatar. Init collects the groups from
 * the scene's group node and starts a repeating check, which acts only while the game is in its
 * Game state and an avatar exists.
 */
#include "world/MonsterGroupModule.h"

#include "engine/core/Node.h"
#include "world/GameController.h"
#include "world/MonsterGroupController.h"
#include "world/WorldMath.h"

MonsterGroupModule::MonsterGroupModule() = default;

void MonsterGroupModule::Awake() {
    ClaimInstance();
}

void MonsterGroupModule::OnDestroy() {
    ReleaseInstance();
}

void MonsterGroupModule::Init() {
    listMGCtrl.clear();
    GameController* game = GameController::Instance();
    // Only direct children are searched, and the list keeps plain pointers, so the groups must
    // outlive it or Init must run again.
    if (engine::Node* parent = game ? game->nodeMonsterGroup() : nullptr)
        for (const auto& child : parent->Children())
            if (auto* group = child->GetComponent<MonsterGroupController>())
                listMGCtrl.push_back(group);
    InvokeRepeating("CheckToShow", kCheckPeriod, kCheckPeriod, [this] { CheckToShow(); });
}

void MonsterGroupModule::CheckToShow() {
    GameController* game = GameController::Instance();
    if (!game || game->curGameState != GameState::Game || !game->role())
        return;
    Vec3 rolePos = game->role()->WorldPosition();
    for (MonsterGroupController* group : listMGCtrl) {
        float distance = WorldMath::FlatDistance(group->GetNode()->WorldPosition(), rolePos);
        // Testing isShow makes a group change once per crossing instead of respawning at every
        // check. At exactly showDis it is shown.
        if (distance > showDis && group->isShow)
            group->HideListGameMonster();
        else if (distance <= showDis && !group->isShow)
            group->ShowListGameMonster();
    }
}

MonsterGroupController* MonsterGroupModule::GetNearMGCtrl(Vec3 pos_role) const {
    MonsterGroupController* nearest = nullptr;
    // Groups 10000 or more away are not found, and a tie keeps the earlier one. The result is null
    // if none qualifies.
    float best = 10000;
    for (MonsterGroupController* group : listMGCtrl) {
        float distance = WorldMath::FlatDistance(group->GetNode()->WorldPosition(), pos_role);
        if (distance < best) {
            best = distance;
            nearest = group;
        }
    }
    return nearest;
}
