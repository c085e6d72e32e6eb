/*
 * Drives one monster on the field through timers, tweens and animator triggers. Init must run
 * first: it binds the roster entry, borrows the model and records bornPos, from which the recall,
 * send-in and seal effects start. An attack started by PlayAnimation is polled by CheckAttFrame,
 * which broadcasts FightAllAction_NextAction when the blow lands. Hide ends the cycle by stopping
 * timers and tweens and returning model and node to their pools.
 */
#include "battle/ui/FightMonsterController.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "battle/ui/Effect_SealController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Node.h"
#include "state/Common.h"
#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"

#include <cmath>
#include <vector>

namespace {

constexpr const char* kAttCheck = "CheckAttFrame";

const char* TriggerName(TriggerType type) {
    switch (type) {
    case TriggerType::Att_Trigger:
        return "AttTrigger";
    case TriggerType::Satt_Trigger:
        return "SattTrigger";
    case TriggerType::Hit_Trigger:
        return "HitTrigger";
    case TriggerType::Die_Trigger:
        return "DieTrigger";
    case TriggerType::Idle_Trigger:
        break;
    }
    return "IdleTrigger";
}

} // namespace

// Positions from 1 up share one corner and the rest the opposite one, both at height 0, which
// InSideAction relies on when it rises to local y 0.
Vec3 FightMonsterController::StandPosition(int32_t id_fightPos) {
    return id_fightPos >= 1 ? Vec3{-2, 0, -2} : Vec3{2, 0, 2};
}

void FightMonsterController::Init(FightMonsterInfo* fmInfo) {
    info = fmInfo;
    shownId = info && info->monsterInfo ? info->monsterInfo->id : 0;
    const bool alive = info && info->monsterInfo && !info->monsterInfo->IsDie();
    GetNode()->SetActive(alive);
    // A model already held is kept, so Hide has to run before this object shows a different
    // monster.
    if (!modelGO && info && info->monsterInfo) {
        modelGO = PoolManager::Instance()->GetPoolMonsterModel(info->monsterInfo->id_monster, GetNode());
        animatior = modelGO ? modelGO->GetComponent<engine::Animator>() : nullptr;
    }
    const int32_t pos = info ? info->id_fightPos : 0;
    GetNode()->SetLocalScale(Vec3::One());
    GetNode()->SetLocalPosition(StandPosition(pos));
    // Read only after the local position is set, since it stores the resulting world position.
    bornPos = GetNode()->WorldPosition();
    lookV3 = pos >= 1 ? Vec3{0, 45, 0} : Vec3{0, -135, 0};
    TurnModel(lookV3);
}

void FightMonsterController::TurnModel(Vec3 euler) {
    if (modelGO)
        modelGO->SetLocalEulerAngles(euler);
}

// A model without an animator gives no signal to wait for: its blow lands at once.
void FightMonsterController::PlayAnimation(TriggerType triggerType) {
    // Reset for each animation, so the next attack can signal its blow again.
    isAtted = false;
    const bool attack = triggerType == TriggerType::Att_Trigger || triggerType == TriggerType::Satt_Trigger;
    if (!animatior) {
        if (attack)
            EventCenter::BroadCast(EventListenerType::FightAllAction_NextAction);
        return;
    }
    animatior->SetTrigger(TriggerName(triggerType));
    if (attack)
        InvokeRepeating(kAttCheck, kAttCheckPeriod, kAttCheckPeriod, [this] { CheckAttFrame(); });
}

void FightMonsterController::CheckAttFrame() {
    if (!animatior) {
        StopAttCheck();
        return;
    }
    const float time = animatior->NormalizedTime();
    // Polling every 0.12 s rarely meets 0.5 exactly, so the first reading at or past it counts and
    // isAtted blocks repeats. A reading that jumps from 0.45 to 1.0 passes both tests: the blow is
    // still sent, then the idle.
    if (time >= kBlowTime && !isAtted) {
        isAtted = true;
        EventCenter::BroadCast(EventListenerType::FightAllAction_NextAction);
    }
    if (time >= kIdleTime) {
        StopAttCheck();
        animatior->SetTrigger(TriggerName(TriggerType::Idle_Trigger));
        TurnModel(lookV3);
    }
}

void FightMonsterController::StopAttCheck() {
    CancelInvoke(kAttCheck);
}

void FightMonsterController::Hit(int32_t hitNum) {
    // Damage arrives as a positive number: Hit(30) becomes a change of -30.
    ChangeHp(-hitNum);
}

void FightMonsterController::ChangeHp(int32_t changeHp) {
    if (info && info->monsterInfo)
        info->monsterInfo->ChangeCurHp(changeHp);
    // Sent even when there is no monster to change, so listeners still get their signal.
    EventCenter::BroadCast(EventListenerType::FightChangeHp);
}

void FightMonsterController::HitAni(float waitTime) {
    Invoke("HitAni", waitTime, [this] { PlayAnimation(TriggerType::Hit_Trigger); });
}

void FightMonsterController::DieAni() {
    PlayAnimation(TriggerType::Die_Trigger);
    // The death clip gets kDieWait before the recall starts. The last step only switches the node
    // off; returning it to the pool is left to Hide.
    InvokeSteps("DieAni", {{kDieWait, [this] { OutSideAction(); }},
                           {kRecallTime, [this] { GetNode()->SetActive(false); }}});
}

void FightMonsterController::OutSideAction() {
    engine::Node* node = GetNode();
    // Scale and place are reset first, so the recall starts from the full-size stand whatever an
    // earlier effect left behind.
    node->SetLocalScale(Vec3::One());
    node->SetWorldPosition(bornPos);
    Effect_SealController::Show(node->Parent(), bornPos, kRecallTime);
    engine::Tweens::Scale(node, {0.3f, 0.3f, 0.3f}, kRecallTime);
    Vec3 down = node->LocalPosition();
    down.y = -0.5f;
    engine::Tweens::LocalMove(node, down, kRecallTime);
}

void FightMonsterController::InSideAction() {
    engine::Node* node = GetNode();
    node->SetLocalScale(Vec3::Zero());
    // Starts at zero size half a unit under the stand, then grows and rises during the same time
    // as the seal effect.
    node->SetWorldPosition(bornPos - Vec3{0, 0.5f, 0});
    Effect_SealController::Show(node->Parent(), bornPos, kRecallTime);
    engine::Tweens::Scale(node, Vec3::One(), kRecallTime);
    Vec3 up = node->LocalPosition();
    up.y = 0;
    engine::Tweens::LocalMove(node, up, kRecallTime);
}

float FightMonsterController::CatchAction(bool isSuccess) {
    engine::Node* node = GetNode();
    node->SetLocalScale(Vec3::One());
    node->SetWorldPosition(bornPos);
    const auto k = static_cast<int32_t>(Common::Random(5, 11));
    std::vector<float> points{0};
    // Each point is how far the monster is drawn in, roughly 0.2 to 0.8; the final 1 shrinks it to
    // nothing and 0 restores full size.
    for (int32_t i = 0; i < k; ++i)
        points.push_back(Common::Random(200, 801) / 1000.0f);
    points.push_back(isSuccess ? 1.0f : 0.0f);
    float t = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const float q = points[i];
        // Two seconds per unit of change keeps the speed even. Points 0, 0.5, 0.2, 1 take 1.0, 0.6
        // and 1.6 s, so the tweens start at 0, 1.0 and 1.6 and 3.2 is returned.
        const float duration = std::fabs(points[i - 1] - q) * 2;
        engine::Tweens::Scale(node, Vec3::One() * (1 - q), duration)->SetDelay(t);
        t += duration;
    }
    Effect_SealController::Show(node->Parent(), bornPos, t);
    return t;
}

Vec3 FightMonsterController::GetPosByType(int32_t type) const {
    switch (type) {
    case 0:
        return bornPos + Vec3{0, 1, 0};
    case 1:
        return bornPos + Vec3{0, 2, 0};
    case 2:
        return bornPos;
    case 3: {
        // The sideways offset flips with the team; without an info it takes the negative side.
        const float a = info && info->team == Team::Team_1 ? 0.5f : -0.5f;
        return bornPos + Vec3{a, 1, a};
    }
    default:
        return Vec3::Zero();
    }
}

void FightMonsterController::Hide() {
    // Timers and tweens stop before anything is returned, or a delayed step could still act on a
    // pooled node.
    CancelInvoke();
    engine::Tweens::Kill(GetNode());
    if (modelGO)
        PoolManager::Instance()->putPoolObj(modelGO, PoolType::Model);
    modelGO = nullptr;
    animatior = nullptr;
    info = nullptr;
    shownId = 0;
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::FightObj);
    // Broadcast last, when the fields are cleared and the node is back in the pool.
    EventCenter::BroadCast(EventListenerType::FightMonsterObjHide);
}
