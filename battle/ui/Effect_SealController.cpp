/*
 * Takes a ring from the pool, places it, plays its particles and returns it to the pool when its
 * time is up.
 */
#include "battle/ui/Effect_SealController.h"

#include "app/PoolManager.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Node.h"

void Effect_SealController::Show(engine::Node* parent, Vec3 pos, float time) {
    engine::Node* ring = PoolManager::Instance()->GetPoolObj(kEffectName, PoolType::Effect, parent);
    if (!ring)
        return;
    auto* seal = ring->GetComponent<Effect_SealController>();
    // A reused ring may already carry the component, so one is added only when missing.
    if (!seal)
        seal = ring->AddComponent<Effect_SealController>();
    seal->Init(pos, time);
}

void Effect_SealController::Awake() {
    ps = GetNode()->GetComponentInChildren<engine::ParticleEffect>();
}

void Effect_SealController::Init(Vec3 pos, float time) {
    // A position at height 0 puts the ring at 0.01.
    GetNode()->SetWorldPosition(pos + Vec3{0, 0.01f, 0});
    if (!ps)
        ps = GetNode()->GetComponentInChildren<engine::ParticleEffect>();
    if (ps)
        ps->Play();
    Invoke("Recycle", time, [this] { PoolManager::Instance()->putPoolObj(GetNode(), PoolType::Effect); });
}
