#pragma once

#include "base/Vec3.h"
#include "engine/core/Component.h"
#include "state/Define.h"

#include <cstdint>

class FightMonsterInfo;

namespace engine {
class Animator;
class Node;
} // namespace engine

// One monster model on the field: its stand, its animations, its HP changes, recall, send-in and
// the struggle in a seal. A pooled "FightMonsterObj" holding a model from the model pool.
class FightMonsterController : public engine::Component {
public:
    static constexpr const char* kPoolKey = "FightMonsterObj";
    static constexpr float kAttCheckPeriod = 0.12f;
    static constexpr float kBlowTime = 0.5f;
    static constexpr float kIdleTime = 0.99f;
    static constexpr float kDieWait = 2.5f;
    static constexpr float kRecallTime = 2.0f;

    // Stand positions, local to the side's node.
    static Vec3 StandPosition(int32_t id_fightPos);

    void Init(FightMonsterInfo* fmInfo);
    void PlayAnimation(TriggerType triggerType);
    // Reads the attack clip: the blow at kBlowTime (once), back to idle at kIdleTime.
    void CheckAttFrame();
    // Stops waiting for a blow that never came (the playback's watchdog moved on).
    void StopAttCheck();
    void Hit(int32_t hitNum);
    void ChangeHp(int32_t changeHp);
    void HitAni(float waitTime);
    void DieAni();
    void OutSideAction();
    void InSideAction();
    // The struggle in the seal; its length in seconds.
    float CatchAction(bool isSuccess);
    Vec3 GetPosByType(int32_t type) const;
    void Hide();

    engine::Animator* animatior = nullptr;
    engine::Node* modelGO = nullptr;
    FightMonsterInfo* info = nullptr;
    // The collection id of the monster shown; it outlives `info` across a rebuild of the roster.
    int32_t shownId = 0;
    bool isAtted = false;
    Vec3 bornPos;
    Vec3 lookV3;

private:
    void TurnModel(Vec3 euler);
};
