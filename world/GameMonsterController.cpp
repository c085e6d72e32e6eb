/*
 * Drives one pooled wild monster through idling, walking to a random point near its group and
 * chasing the avatar. Init sets it up and starts a repeating enemy check; from then on timers and
 * Update move it between states. SwitchCurRoleState is the common gate for these changes, as it
 * owns the roam and leg timers, the animation trigger and the stall counters. Hide undoes the
 * setup and returns model and node to the pool, so the object has to go through Init again before
 * it can act.
 */
#include "world/GameMonsterController.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavAgentComponent.h"
#include "state/Common.h"
#include "world/GameController.h"
#include "world/MonsterGroupController.h"
#include "world/WorldMath.h"
#include "world/WorldModels.h"

namespace {

constexpr const char* kRoamTimer = "MoveToRandomPosition";
constexpr const char* kLegTimer = "StopMovePos";
constexpr const char* kEnemyTimer = "CheckEnemy";
constexpr float kAgentRadius = 0.05f;

bool InGame() {
    GameController* game = GameController::Instance();
    return game && game->curGameState == GameState::Game;
}

} // namespace

engine::NavAgent* GameMonsterController::agent() const {
    return m_Agent ? m_Agent->Agent() : nullptr;
}

Vec3 GameMonsterController::GroupCenter() const {
    return mgCtrl ? mgCtrl->GetNode()->WorldPosition() : GetNode()->WorldPosition();
}

Vec3 GameMonsterController::RandomOffset() const {
    // With moveRadius 5 the bounds passed are -500 and 501, and dividing by 100 gives offsets in
    // steps of 0.01.
    const auto hundredths = static_cast<int32_t>(moveRadius * 100);
    return {Common::Random(-hundredths, hundredths + 1) / 100.0f, 0,
            Common::Random(-hundredths, hundredths + 1) / 100.0f};
}

void GameMonsterController::Init(MonsterGroupController* group, int32_t monster, int32_t monsterLevel) {
    GameController* game = GameController::Instance();
    if (!m_Agent)
        m_Agent = GetComponent<engine::NavAgentComponent>();
    if (!m_Agent)
        m_Agent = GetNode()->AddComponent<engine::NavAgentComponent>();
    mgCtrl = group;
    id_monster = monster;
    level = monsterLevel;
    if (group && group->json) {
        moveRadius = group->json->moveRadius;
        moveDis = group->json->moveDis;
        maxMoveDis = group->json->maxMoveDis;
    }
    isMoveBack = false;
    PoolManager* pool = PoolManager::Instance();
    // A model still held from an earlier use goes back to the pool before another is taken.
    if (m_ModelGO)
        pool->putPoolObj(m_ModelGO.Get(), PoolType::Model);
    engine::Node* model = WorldModels::Take(id_monster, GetNode());
    m_ModelGO = model ? model->Ref() : engine::NodeRef();
    m_Animatior = model ? model->GetComponent<engine::Animator>() : nullptr;
    if (model)
        model->SetLocalEulerAngles({});
    GetNode()->SetWorldPosition(GroupCenter());
    // Always the world's current mesh: a pooled monster may have walked an earlier one.
    if (game && game->navMesh())
        m_Agent->AttachTo(*game->navMesh());
    if (engine::NavAgent* nav = agent()) {
        nav->SetRadius(kAgentRadius);
        if (const MonsterInfoJsonItem* row = JsonModule::Instance()->GetMonsterInfoJsonItemById(id_monster))
            nav->SetSpeed(row->moveSpeed * kSpeedFactor);
        m_Agent->Warp(GroupCenter());
        m_Agent->Move(RandomOffset());
    }
    isActive = true;
    // Setting MovePos first makes the switch to Idle count as a change; without it SetAnimatior
    // would be skipped and the new model would get no idle trigger.
    curState = RoleState::MovePos;
    SwitchCurRoleState(RoleState::Idle);
    InvokeRepeating(kEnemyTimer, kCheckEnemyPeriod, kCheckEnemyPeriod, [this] { CheckEnemy(); });
}

void GameMonsterController::OnNavMeshChanged(const engine::NavMesh& mesh) {
    // The speed is read before attaching because radius and speed are set again on the agent
    // afterwards.
    const float speed = agent() ? agent()->Speed() : 0;
    if (m_Agent && m_Agent->AttachTo(mesh)) {
        agent()->SetRadius(kAgentRadius);
        agent()->SetSpeed(speed);
    }
}

// Entering the current state again works as a restart: timers and stall counters are renewed, but
// no animation trigger is sent. Idle ends through the roam timer after a random delay, or earlier
// when an enemy check starts a chase.
void GameMonsterController::SwitchCurRoleState(RoleState state) {
    CancelInvoke(kLegTimer);
    if (state == RoleState::MoveGO)
        CancelInvoke(kRoamTimer);
    else if (state == RoleState::MovePos)
        Invoke(kLegTimer, timeStopMovePos, [this] { StopMovePos(); });
    else {
        CancelInvoke(kRoamTimer);
        Invoke(kRoamTimer, Common::Random(1, 4), [this] { MoveToRandomPosition(); });
    }
    if (state != curState) {
        lastRoleState = curState;
        curState = state;
        SetAnimatior();
    }
    deltaTime_move = 0;
    num_notMove = 0;
    lastPos_move = GetNode()->WorldPosition();
}

void GameMonsterController::SetAnimatior() {
    if (!m_Animatior)
        return;
    // The run trigger is sent only on leaving Idle, so passing from a walk to a chase leaves the
    // running animation alone.
    if (curState == RoleState::Idle)
        m_Animatior->SetTrigger("IdleTrigger");
    else if (lastRoleState == RoleState::Idle)
        m_Animatior->SetTrigger("RunTrigger");
}

void GameMonsterController::MoveToRandomPosition() {
    Vec3 target = GroupCenter() + RandomOffset();
    Vec3 offset = target - GetNode()->WorldPosition();
    offset.y = 0;
    float speed = agent() ? agent()->Speed() : 1.0f;
    // Walking time is flat distance over speed: 6 units at speed 2 take 3 seconds. A 12 unit walk
    // would need 6, so the leg timer, 5 seconds by default, ends it first. Zero speed gives 0, and
    // the next Update ends the leg.
    moveTime = speed > 0 ? offset.Length() / speed : 0;
    moveDir = offset.Normalized();
    SwitchCurRoleState(RoleState::MovePos);
}

void GameMonsterController::StopMovePos() {
    SwitchCurRoleState(RoleState::Idle);
}

void GameMonsterController::Face(Vec3 direction) {
    if (direction.x != 0 || direction.z != 0)
        GetNode()->SetLocalEulerAngles({0, WorldMath::YawOf(direction), 0});
}

void GameMonsterController::StepMove(Vec3 direction) {
    float speed = agent() ? agent()->Speed() : 0;
    if (m_Agent)
        m_Agent->Move(direction * speed * engine::Time::DeltaTime());
}

void GameMonsterController::Update() {
    if (!isActive || !InGame())
        return;
    if (curState == RoleState::MovePos) {
        Face(moveDir);
        StepMove(moveDir);
        moveTime -= engine::Time::DeltaTime();
        // Running out the time clears isMoveBack, which lets CheckEnemy chase again. A walk cut
        // short by the leg timer or by a stall leaves the flag as it was.
        if (moveTime <= 0) {
            isMoveBack = false;
            SwitchCurRoleState(RoleState::Idle);
            return;
        }
        CheckMove();
    } else if (curState == RoleState::MoveGO) {
        Vec3 position = GetNode()->WorldPosition();
        // Reaching the leash or losing the target sets isMoveBack, so the next enemy check does
        // not restart the chase at the edge.
        if (WorldMath::FlatDistance(position, GroupCenter()) >= maxMoveDis || !m_MoveGO) {
            isMoveBack = true;
            SwitchCurRoleState(RoleState::Idle);
            return;
        }
        Vec3 toTarget = m_MoveGO->WorldPosition() - position;
        toTarget.y = 0;
        if (toTarget.Length() < 0.2f) {
            SwitchCurRoleState(RoleState::Idle);
            return;
        }
        Face(toTarget);
        StepMove(toTarget.Normalized());
        CheckMove();
    }
}

void GameMonsterController::CheckMove() {
    deltaTime_move += engine::Time::DeltaTime();
    if (deltaTime_move <= kStallSample)
        return;
    Vec3 position = GetNode()->WorldPosition();
    if (Vec3::Distance(position, lastPos_move) < kStallDistance) {
        // Samples are taken a little over half a second apart. The fourth slow one in a row gives
        // up the move, while a single good one resets the count. The early return keeps the values
        // that the switch has just reset.
        if (++num_notMove > kStallSamples) {
            SwitchCurRoleState(RoleState::Idle);
            return;
        }
    } else {
        num_notMove = 0;
    }
    lastPos_move = position;
    deltaTime_move = 0;
}

void GameMonsterController::CheckEnemy() {
    GameController* game = GameController::Instance();
    if (!isActive || !InGame() || !game->role())
        return;
    float distance = WorldMath::FlatDistance(GetNode()->WorldPosition(), game->role()->WorldPosition());
    // With the default distances, an avatar 1.2 away starts a battle and one 4 away starts a
    // chase. Contact is tested first and ignores isMoveBack, so a returning monster still fights.
    // ToFightWildMonster hides this monster, so nothing may use its state after that call.
    if (distance <= attDis) {
        if (mgCtrl)
            mgCtrl->ToFightWildMonster(this);
    } else if (distance <= moveDis && curState != RoleState::MoveGO && !isMoveBack) {
        m_MoveGO = game->role()->Ref();
        SwitchCurRoleState(RoleState::MoveGO);
    }
}

void GameMonsterController::Hide() {
    // The switch to Idle schedules a roam timer, so CancelInvoke has to follow it or the pooled
    // monster would still get that callback.
    SwitchCurRoleState(RoleState::Idle);
    CancelInvoke();
    isActive = false;
    PoolManager* pool = PoolManager::Instance();
    if (m_ModelGO)
        pool->putPoolObj(m_ModelGO.Get(), PoolType::Model);
    m_ModelGO = {};
    m_Animatior = nullptr;
    m_MoveGO = {};
    pool->putPoolObj(GetNode(), PoolType::GameObj);
    EventCenter::BroadCast(EventListenerType::ObjHide);
}
