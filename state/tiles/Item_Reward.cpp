/*
 * Fills a reward entry: the nested tile gets the item with its count shown and clicks enabled, and
 * the name is written separately.
 */
#include "state/tiles/Item_Reward.h"

#include "engine/core/FindComponent.h"
#include "state/ItemInfo.h"
#include "state/tiles/Item_Item.h"
#include "state/tiles/ScreenWidgets.h"

void Item_Reward::Init(const ItemInfo& item) {
    if (auto* tile = engine::FindComponent<Item_Item>(*this, "Item_Item"))
        tile->Init(item, ItemActiveType::Nomal, true);
    screen::SetText(*this, "TextName", screen::ItemName(item));
}
