/*
 * Places a pooled effect, plays it and gives it back. Init stores the row and the two fighters and
 * starts two timers, one for Play and one for the return to the pool; Play picks a local position
 * by effect type and starts the particles.
 */
#include "battle/ui/EffectController.h"

#include "app/PoolManager.h"
#include "battle/ui/FightMonsterController.h"
#include "engine/anim/Ease.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Node.h"
#include "state/DefineClient.h"
#include "state/GameMath.h"

void EffectController::Awake() {
    ps = GetNode()->GetComponentInChildren<engine::ParticleEffect>();
}

void EffectController::Init(const EffectInfoJsonItem& info, FightMonsterController* actor,
                            FightMonsterController* target) {
    effectInfo = info;
    ctrl = actor;
    enemyCtrl = target;
    // Both timers start now, so deleteTime includes the delay: delayTime 0.5 and deleteTime 2
    // leave 1.5 seconds of play.
    Invoke("Play", effectInfo.delayTime, [this] { Play(); });
    Invoke("Recycle", effectInfo.deleteTime,
           [this] { PoolManager::Instance()->putPoolObj(GetNode(), PoolType::Effect); });
}

Vec3 EffectController::ActorAnchorInTarget(int32_t type) const {
    const engine::Node* target = enemyCtrl->GetNode();
    return GameMath::GetRelativePosition(target->WorldPosition(), enemyCtrl->lookV3,
                                         ctrl->GetPosByType(type));
}

void EffectController::Play() {
    engine::Node* node = GetNode();
    // Without both fighters the effect stays where it is, but its particles still play.
    if (ctrl && enemyCtrl) {
        switch (static_cast<EffectType>(effectInfo.effectType)) {
        case EffectType::EnemyBody:
            node->SetLocalPosition({0, 1, 0});
            break;
        case EffectType::EnemyTop:
            node->SetLocalPosition({0, 2, 0});
            break;
        case EffectType::EnemyBottom:
            node->SetLocalPosition({0, 0, 0});
            break;
        case EffectType::EnemyFront:
            node->SetLocalPosition({1, 1, 1});
            break;
        case EffectType::MyBody:
        case EffectType::MyTop:
        case EffectType::MyBottom:
            // MyBody becomes anchor 0; the other two are right only while the enum keeps MyTop and
            // MyBottom in the anchors' order.
            node->SetLocalPosition(
                ActorAnchorInTarget(effectInfo.effectType - static_cast<int32_t>(EffectType::MyBody)));
            break;
        case EffectType::MyFront:
            node->SetLocalPosition(ActorAnchorInTarget(3));
            // Position first: the direction to look in depends on where the node stands.
            node->LookAt(enemyCtrl->GetPosByType(0));
            break;
        case EffectType::Move1: {
            const Vec3 start = ActorAnchorInTarget(3);
            node->SetLocalPosition(start);
            engine::Tweens::LocalMove(node, {0, 1, 0}, effectInfo.doingTime)->SetEase(engine::Ease::InCubic);
            break;
        }
        }
    }
    // Looks again when Awake found no particles; an effect without any is still placed and
    // recycled.
    if (!ps)
        ps = node->GetComponentInChildren<engine::ParticleEffect>();
    if (ps)
        ps->Play();
}
