#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class Node;
}

// The tips of an item next to its tile: the name, the owned count and the description, redrawn
// when the bag changes. A click anywhere closes it.
class UI_ItemTips : public engine::Component {
public:
    int32_t id_item = -1;

    void Init(int32_t itemId, const engine::Node& tile);
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
};
