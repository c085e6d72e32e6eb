#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>

class ItemInfo;

// A row of the experience-item screen: the item's tile, name and description, "use one" and "use
// several" (the owned count, at most ten).
class Item_UseItem : public engine::Component {
public:
    static constexpr int32_t kMaxUses = 10;

    int32_t id_item = -1;
    int32_t num_many = 1;
    // The item and how many to use.
    std::function<void(int32_t, int32_t)> onUse;

    void Init(const ItemInfo& item);

protected:
    void Awake() override;
};
