#pragma once

#include "base/Vec3.h"
#include "engine/core/Component.h"

namespace engine {
class Node;
class ParticleEffect;
} // namespace engine

// The seal ring shown when a monster is recalled, sent in, falls or struggles in a seal.
class Effect_SealController : public engine::Component {
public:
    static constexpr const char* kEffectName = "Teleport_4";

    // A pooled ring under `parent` at the world position, raised a little, for `time` seconds.
    static void Show(engine::Node* parent, Vec3 pos, float time);

    void Init(Vec3 pos, float time);

    engine::ParticleEffect* ps = nullptr;

protected:
    void Awake() override;
};
