/*
 * Moves the avatar either by the joystick (MoveStart, Move, MoveEnd) or by an automatic walk that
 * MoveToPos starts. Update works only after Init and in the Game state: it pushes the agent along
 * the stick direction, or checks whether the automatic walk has arrived or stalled. Both ways end
 * in AfterMove, which passes the new position to the camera and the game. A fight ends a joystick
 * move but only pauses an automatic walk, which goes on when the Game state returns.
 */
#include "world/RoleController.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "config/JsonModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavAgentComponent.h"
#include "state/Common.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"
#include "world/GameController.h"
#include "world/MainCameraController.h"
#include "world/WorldMath.h"
#include "world/WorldModels.h"

engine::NavAgent* RoleController::agent() const {
    // Can be null even when the component exists, so callers test the result before using it.
    return m_Agent ? m_Agent->Agent() : nullptr;
}

void RoleController::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllMonsterInfo, this,
                             &RoleController::OnUpdateAllMonsterInfo);
    EventCenter::AddListener(EventListenerType::SwitchGameState, this, &RoleController::OnSwitchGameState);
}

void RoleController::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllMonsterInfo, this,
                                &RoleController::OnUpdateAllMonsterInfo);
    EventCenter::RemoveListener(EventListenerType::SwitchGameState, this, &RoleController::OnSwitchGameState);
}

void RoleController::EnsureAgent() {
    if (!m_Agent)
        m_Agent = GetComponent<engine::NavAgentComponent>();
    if (!m_Agent)
        m_Agent = GetNode()->AddComponent<engine::NavAgentComponent>();
    // Always the world's current mesh: the pooled avatar may have walked an earlier scene's.
    GameController* game = GameController::Instance();
    if (!game || !game->navMesh() || !m_Agent->AttachTo(*game->navMesh()))
        return;
    if (engine::NavAgent* nav = m_Agent->Agent()) {
        // A starting value only: OnUpdateAllMonsterInfo replaces it once the shown monster's row
        // is found.
        nav->SetSpeed(kStartSpeed);
        nav->SetTurningSpeed(kTurningSpeed);
        nav->SetStoppingDistance(kAgentStoppingDistance);
    }
}

void RoleController::OnNavMeshChanged(const engine::NavMesh& mesh) {
    engine::NavAgent* old = agent();
    if (!m_Agent || !old)
        return;
    // Speed and halt are read before AttachTo, and the settings are then written through agent()
    // again instead of the old pointer.
    const float speed = old->Speed();
    const bool stopped = old->IsStopped();
    if (!m_Agent->AttachTo(mesh))
        return;
    agent()->SetSpeed(speed);
    agent()->SetTurningSpeed(kTurningSpeed);
    agent()->SetStoppingDistance(kAgentStoppingDistance);
    if (stopped)
        agent()->Stop();
    // The walk's goal is requested again on the new mesh, as the earlier path belonged to the old
    // one.
    if (isAutoMove)
        agent()->SetDestination(autoMovePos);
}

// The unnamed position is ignored; the avatar starts at roleInfo.pos.
void RoleController::Init(RoleInfo& roleInfo, Vec3, Vec3 lookV3) {
    m_RoleInfo = &roleInfo;
    isActive = true;
    GetNode()->SetWorldPosition(roleInfo.pos);
    EnsureAgent();
    if (m_Agent)
        m_Agent->Warp(roleInfo.pos);
    GetNode()->SetLocalEulerAngles(lookV3);
    // Comes after EnsureAgent, which would otherwise overwrite the monster's speed with the
    // starting speed.
    OnUpdateAllMonsterInfo();
}

void RoleController::OnUpdateAllMonsterInfo() {
    PoolManager* pool = PoolManager::Instance();
    if (m_ModelGO)
        pool->putPoolObj(m_ModelGO.Get(), PoolType::Model);
    // Cleared before the early returns, so that a role without a monster to show holds no
    // reference to a model already given back.
    m_ModelGO = {};
    m_Animatior = nullptr;
    if (!m_RoleInfo || !m_RoleInfo->showMonsterInfo)
        return;
    const int32_t id_monster = m_RoleInfo->showMonsterInfo->id_monster;
    engine::Node* model = WorldModels::Take(id_monster, GetNode());
    if (!model)
        return;
    model->SetLocalEulerAngles({});
    m_ModelGO = model->Ref();
    m_Animatior = model->GetComponent<engine::Animator>();
    const MonsterInfoJsonItem* row = JsonModule::Instance()->GetMonsterInfoJsonItemById(id_monster);
    // The factor turns the table value into units per second: a moveSpeed of 0.1 gives 5, which
    // Update multiplies by the frame time.
    if (row && agent())
        agent()->SetSpeed(row->moveSpeed * kSpeedFactor);
}

void RoleController::SwitchRoleState(RoleState state) {
    // Repeating the current state sends no second trigger and keeps lastRoleState meaningful for
    // SetAnimatior.
    if (state == curState)
        return;
    lastRoleState = curState;
    curState = state;
    SetAnimatior();
}

void RoleController::SetAnimatior() {
    if (!m_Animatior)
        return;
    if (curState == RoleState::Idle)
        m_Animatior->SetTrigger("IdleTrigger");
    else if (lastRoleState == RoleState::Idle)
        m_Animatior->SetTrigger("RunTrigger");
}

void RoleController::MoveStart() {
    // The joystick cancels an automatic walk. This has to come before Resume, because
    // ResetAutoMove stops the agent.
    ResetAutoMove();
    isMove = true;
    if (agent())
        agent()->Resume();
    SwitchRoleState(RoleState::MovePos);
}

void RoleController::Move(engine::Vec2 diss) {
    // Stick up becomes world z; Update turns the vector by the camera's yaw each frame, so it is
    // stored unturned.
    dissV3 = {diss.x, 0, diss.y};
}

void RoleController::MoveEnd() {
    isMove = false;
    SwitchRoleState(RoleState::Idle);
    if (agent())
        agent()->Stop();
}

void RoleController::MoveToPos(Vec3 pos, std::function<void()> action) {
    actionAutoMoveFinish = std::move(action);
    // Ends any walk under way. It must precede the lines below, since it clears isAutoMove and
    // stops the agent, but it leaves the stored action alone.
    ResetAutoMove();
    lastPos_autoMove = GetNode()->WorldPosition();
    // The stall check starts afresh, so slow samples of an earlier walk do not count against this
    // one.
    deltaTime_autoMove = 0;
    num_autoNotMove = 0;
    autoMovePos = pos;
    isAutoMove = true;
    if (agent()) {
        agent()->Resume();
        agent()->SetDestination(pos);
    }
    SwitchRoleState(RoleState::MovePos);
}

void RoleController::ResetAutoMove() {
    // Brings the agent to where the node stands before its path is dropped.
    if (m_Agent)
        m_Agent->Warp(GetNode()->WorldPosition());
    isAutoMove = false;
    m_PausedAutoMove = false;
    if (agent()) {
        agent()->ResetPath();
        agent()->Stop();
    }
}

// Leaves isAutoMove and the goal untouched, so the walk can go on; the caller keeps
// m_PausedAutoMove.
void RoleController::SetPauseAutoMove(bool pause) {
    if (agent())
        pause ? agent()->Stop() : agent()->Resume();
    SwitchRoleState(pause ? RoleState::Idle : RoleState::MovePos);
}

void RoleController::CheckAutoMoveFinish() {
    Vec3 position = GetNode()->WorldPosition();
    deltaTime_autoMove += engine::Time::DeltaTime();
    // Progress is sampled about every half second, not each frame, where even a normal step could
    // be shorter than the stall distance.
    if (deltaTime_autoMove > kStallSample) {
        if (Vec3::Distance(position, lastPos_autoMove) < kStallDistance) {
            // The fourth short sample in a row ends the walk, a little over 2 seconds without
            // progress; one sample of 0.2 or more starts the count again. The arrival action is
            // not called.
            if (++num_autoNotMove > kStallSamples) {
                TipsModule::Instance()->AddTips("目标位置无法寻路到达");
                SwitchRoleState(RoleState::Idle);
                ResetAutoMove();
                return;
            }
        } else {
            num_autoNotMove = 0;
        }
        lastPos_autoMove = position;
        deltaTime_autoMove = 0;
    }
    // Height is ignored: a goal 1.5 away on the ground but 5 higher counts as reached with the
    // default distance of 2.
    if (WorldMath::FlatDistance(position, autoMovePos) <= autoMoveFinishDis) {
        SwitchRoleState(RoleState::Idle);
        ResetAutoMove();
        // The action is moved to a local and called last, so it may itself call MoveToPos, which
        // overwrites the member and starts a new walk.
        if (std::function<void()> action = std::move(actionAutoMoveFinish))
            action();
    }
}

void RoleController::SetPos(Vec3 pos) {
    if (m_Agent && m_Agent->Warp(pos)) {
        if (agent())
            agent()->ResetPath();
    } else {
        // Without an agent that accepts the warp, the node is set directly.
        GetNode()->SetWorldPosition(pos);
    }
    if (GameController* game = GameController::Instance())
        game->UpdateRolePos();
}

void RoleController::DoLookAt(Vec3 pos) {
    Vec3 from = GetNode()->LocalEulerAngles();
    float yaw = WorldMath::YawTowards(GetNode()->WorldPosition(), pos);
    // The target is the current yaw plus the turn, so the tween starts from where the avatar faces
    // now.
    Vec3 to = Common::CheckAngles(Vec3{0, yaw - from.y, 0}) + Vec3{0, from.y, 0};
    engine::Tweens::Rotate(GetNode(), {from.x, to.y, from.z}, 0.5f);
}

void RoleController::OnSwitchGameState() {
    GameController* game = GameController::Instance();
    if (!game)
        return;
    if (game->curGameState == GameState::Fighting) {
        if (isMove) {
            MoveEnd();
        } else if (isAutoMove) {
            SetPauseAutoMove(true);
            // Marks the pause as made by the fight, so that only such a walk is resumed on return
            // to Game.
            m_PausedAutoMove = true;
        }
    } else if (game->curGameState == GameState::Game && m_PausedAutoMove) {
        m_PausedAutoMove = false;
        SetPauseAutoMove(false);
    }
}

void RoleController::Update() {
    GameController* game = GameController::Instance();
    if (!isActive || !game || game->curGameState != GameState::Game)
        return;
    if (isMove) {
        float yaw = WorldMath::CameraYaw();
        // With the camera at yaw 90, stick up (0, 0, 1) becomes (1, 0, 0): up on the stick is away
        // from the camera.
        Vec3 direction = WorldMath::RotateYaw(dissV3, yaw);
        // A centred stick has no direction to normalise, so the avatar keeps its facing and stays
        // put.
        if (direction.Length() > 0) {
            // Only the direction counts: a half-tilted stick walks at full speed.
            direction = direction.Normalized();
            GetNode()->SetLocalEulerAngles({0, WorldMath::YawOf(direction), 0});
            float speed = agent() ? agent()->Speed() : kStartSpeed;
            if (m_Agent)
                m_Agent->Move(direction * speed * engine::Time::DeltaTime());
        }
        AfterMove();
    } else if (isAutoMove && !m_PausedAutoMove) {
        CheckAutoMoveFinish();
        AfterMove();
    }
}

void RoleController::AfterMove() {
    // The camera follows first, then the game is told of the new position.
    if (MainCameraController* camera = MainCameraController::Instance())
        camera->UpdateCameraPos();
    if (GameController* game = GameController::Instance())
        game->UpdateRolePos();
    isChangePos = true;
}
