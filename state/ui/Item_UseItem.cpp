/*
 * Fills a row for one usable item and turns its two buttons into onUse calls, which read the id
 * and count left by the latest Init.
 */
#include "state/ui/Item_UseItem.h"

#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "state/Common.h"
#include "state/ItemInfo.h"
#include "state/tiles/Item_Item.h"
#include "state/tiles/ScreenWidgets.h"

#include <algorithm>

void Item_UseItem::Awake() {
    engine::BindClick(*this, "BtnUseOne", [this] {
        if (onUse)
            onUse(id_item, 1);
    });
    engine::BindClick(*this, "BtnUseMany", [this] {
        if (onUse)
            onUse(id_item, num_many);
    });
}

void Item_UseItem::Init(const ItemInfo& item) {
    id_item = item.id;
    // Owning 3 gives 3 and owning 25 gives 10; a count of 0 still gives 1, so the button cannot
    // ask for zero uses.
    num_many = std::clamp(item.num, 1, kMaxUses);
    if (auto* tile = engine::FindComponent<Item_Item>(*this, "Item_Item"))
        tile->Init(item, ItemActiveType::Nomal);
    screen::SetText(*this, "TextName", screen::ItemName(item));
    screen::SetText(*this, "TextDes", item.GetContentString());
    screen::SetText(*this, "BtnUseMany/Text", Common::Format("使用{0}次", {std::to_string(num_many)}));
}
