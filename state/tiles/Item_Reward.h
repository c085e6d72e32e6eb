#pragma once

#include "engine/core/Component.h"

class ItemInfo;

// An entry of a reward list: the item's tile with its count and the item's name.
class Item_Reward : public engine::Component {
public:
    void Init(const ItemInfo& item);
};
