#pragma once

#include "engine/core/Component.h"
#include "engine/core/NodeRef.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "state/DefineClient.h"

#include <functional>

class RoleInfo;

namespace engine {
class Animator;
class NavAgent;
class NavAgentComponent;
class NavMesh;
} // namespace engine

// The avatar: the role's show monster walking the mesh, by the joystick or by automatic walks
// to a target with arrival and stall detection.
class RoleController : public engine::Component {
public:
    static constexpr float kStartSpeed = 0.08f;
    static constexpr float kSpeedFactor = 50.0f;
    static constexpr float kTurningSpeed = 360.0f;
    static constexpr float kStallSample = 0.5f;
    static constexpr float kStallDistance = 0.2f;
    static constexpr int kStallSamples = 3;
    // The agent halts this near its goal, inside the arrival distance: a walk to an NPC then ends
    // where the talk button reaches it, and one to a point the mesh only nears still arrives.
    static constexpr float kAgentStoppingDistance = 1.0f;

    RoleState curState = RoleState::Idle;
    RoleState lastRoleState = RoleState::Idle;
    bool isActive = false;
    bool isMove = false;
    bool isAutoMove = false;
    Vec3 autoMovePos;
    std::function<void()> actionAutoMoveFinish;
    float autoMoveFinishDis = 2;
    Vec3 lastPos_autoMove;
    float deltaTime_autoMove = 0;
    int num_autoNotMove = 0;
    Vec3 dissV3;
    bool isChangePos = false;

    void Init(RoleInfo& roleInfo, Vec3 pos, Vec3 lookV3);
    void MoveStart();
    void Move(engine::Vec2 diss);
    void MoveEnd();
    void MoveToPos(Vec3 pos, std::function<void()> actionAutoMoveFinish);
    void SetPauseAutoMove(bool pause);
    void ResetAutoMove();
    void CheckAutoMoveFinish();
    void SetPos(Vec3 pos);
    void DoLookAt(Vec3 pos);
    void SetAnimatior();
    void OnUpdateAllMonsterInfo();
    void OnSwitchGameState();
    // The world baked a new mesh: the agent moves onto it, keeping its settings.
    void OnNavMeshChanged(const engine::NavMesh& mesh);

    engine::NavAgent* agent() const;
    engine::Node* modelGO() const { return m_ModelGO.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SwitchRoleState(RoleState state);
    void EnsureAgent();
    void AfterMove();

    RoleInfo* m_RoleInfo = nullptr;
    engine::NavAgentComponent* m_Agent = nullptr;
    engine::NodeRef m_ModelGO;
    engine::Animator* m_Animatior = nullptr;
    bool m_PausedAutoMove = false;
};
