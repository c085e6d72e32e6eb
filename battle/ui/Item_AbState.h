#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class Text;
}

// One abnormal state of a monster panel: its name, outlined in the state's colour.
class Item_AbState : public engine::Component {
public:
    void Init(int32_t id, int32_t num);

    engine::Text* text = nullptr;

protected:
    void Awake() override;
};
