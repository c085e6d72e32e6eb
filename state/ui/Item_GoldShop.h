#pragma once

#include "engine/core/Component.h"

#include <functional>

struct GoldShopInfoJsonItem;

// An offer of the gold shop: the item's tile with count 1, its name and the unit price. The marked
// offer's background is grey.
class Item_GoldShop : public engine::Component {
public:
    static constexpr float kMarkedGrey = 180.0f / 255.0f;

    int index = -1;
    std::function<void(int)> onChoose;

    void Init(int offer, const GoldShopInfoJsonItem& row);
    void SetMarked(bool marked);

protected:
    void Awake() override;
};
