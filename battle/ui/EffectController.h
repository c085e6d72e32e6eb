#pragma once

#include "config/EffectInfoJson.h"
#include "engine/core/Component.h"

class FightMonsterController;

namespace engine {
class ParticleEffect;
}

// A skill's effect hung under the target's model: placed by its row's type after its delay,
// returned to the pool after its deleteTime.
class EffectController : public engine::Component {
public:
    void Init(const EffectInfoJsonItem& info, FightMonsterController* actor, FightMonsterController* target);
    void Play();

    engine::ParticleEffect* ps = nullptr;
    EffectInfoJsonItem effectInfo;
    FightMonsterController* ctrl = nullptr;
    FightMonsterController* enemyCtrl = nullptr;

protected:
    void Awake() override;

private:
    // The actor's anchor expressed in the target's frame.
    Vec3 ActorAnchorInTarget(int32_t type) const;
};
