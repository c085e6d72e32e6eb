/*
 * Draws one bag slot through its child item tile and passes a click on that tile to onChoose with
 * the slot number Init stored last.
 */
#include "state/ui/Item_UIBag.h"

#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "state/tiles/Item_Item.h"

void Item_UIBag::Awake() {
    engine::BindClick(*this, "Item_Item", [this] {
        if (onChoose)
            onChoose(index);
    });
}

void Item_UIBag::Init(int slot, const ItemInfo* item) {
    index = slot;
    auto* tile = engine::FindComponent<Item_Item>(*this, "Item_Item");
    if (!tile)
        return;
    if (item)
        tile->Init(*item, ItemActiveType::Nomal);
    else
        tile->InitEmpty();
}
