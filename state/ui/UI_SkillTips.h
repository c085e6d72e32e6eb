#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class Node;
}

// A skill's tips beside its tile: name, nature, the long attack-type word, power and hit as plain
// numbers, and the description. A click anywhere closes them.
class UI_SkillTips : public engine::Component {
public:
    void Init(int32_t id_skill, const engine::Node& tile);
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
