#pragma once

#include "engine/core/Component.h"
#include "engine/core/NodeRef.h"
#include "engine/math/Vec3.h"
#include "state/DefineClient.h"

#include <cstdint>

class MonsterGroupController;

namespace engine {
class Animator;
class NavAgent;
class NavAgentComponent;
class NavMesh;
} // namespace engine

// A wild monster of a group: roams its square around the group centre, chases the avatar within
// its chase distance up to the leash, and starts a battle on contact.
class GameMonsterController : public engine::Component {
public:
    static constexpr float kSpeedFactor = 40.0f;
    static constexpr float kCheckEnemyPeriod = 0.2f;
    static constexpr float kStallSample = 0.5f;
    static constexpr float kStallDistance = 0.2f;
    static constexpr int kStallSamples = 3;

    RoleState curState = RoleState::Idle;
    RoleState lastRoleState = RoleState::Idle;
    bool isActive = false;
    MonsterGroupController* mgCtrl = nullptr;
    int32_t id_monster = 1;
    int32_t level = 1;
    float timeStopMovePos = 5;
    float moveRadius = 5;
    float moveDis = 6;
    float maxMoveDis = 10;
    bool isMoveBack = false;
    float attDis = 1.5f;
    float moveTime = 0;
    Vec3 moveDir;
    Vec3 lastPos_move;
    float deltaTime_move = 0;
    int num_notMove = 0;

    void Init(MonsterGroupController* mgCtrl, int32_t id_monster, int32_t level);
    void MoveToRandomPosition();
    void StopMovePos();
    void CheckMove();
    void CheckEnemy();
    void Hide();
    void SwitchCurRoleState(RoleState state);
    // The world baked a new mesh: the agent moves onto it at its speed.
    void OnNavMeshChanged(const engine::NavMesh& mesh);

    engine::NavAgent* agent() const;
    engine::Node* modelGO() const { return m_ModelGO.Get(); }

protected:
    void Update() override;

private:
    Vec3 GroupCenter() const;
    Vec3 RandomOffset() const;
    void Face(Vec3 direction);
    void StepMove(Vec3 direction);
    void SetAnimatior();

    engine::NavAgentComponent* m_Agent = nullptr;
    engine::NodeRef m_ModelGO;
    engine::NodeRef m_MoveGO;
    engine::Animator* m_Animatior = nullptr;
};
