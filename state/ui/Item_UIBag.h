#pragma once

#include "engine/core/Component.h"

#include <functional>

class ItemInfo;

// A bag slot: the item with its count, or an empty frame; reports clicks by slot.
class Item_UIBag : public engine::Component {
public:
    int index = -1;
    std::function<void(int)> onChoose;

    void Init(int slot, const ItemInfo* item);

protected:
    void Awake() override;
};
