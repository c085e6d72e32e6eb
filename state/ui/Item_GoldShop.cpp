/*
 * Draws one gold shop row and reports its position, not its item id, through onChoose. Init and
 * SetMarked are independent: filling the row again leaves the background as the last SetMarked
 * call set it.
 */
#include "state/ui/Item_GoldShop.h"

#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "state/ItemInfo.h"
#include "state/tiles/Item_Item.h"
#include "state/tiles/ScreenWidgets.h"

void Item_GoldShop::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([this] {
            if (onChoose)
                onChoose(index);
        });
}

void Item_GoldShop::Init(int offer, const GoldShopInfoJsonItem& row) {
    index = offer;
    ItemInfo item;
    item.Init(row.id_item, 1, "");
    if (auto* tile = engine::FindComponent<Item_Item>(*this, "Item_Item"))
        tile->Init(item, ItemActiveType::Nomal);
    screen::SetText(*this, "TextName", screen::ItemName(item));
    screen::SetText(*this, "TextPrice", std::to_string(row.money));
}

void Item_GoldShop::SetMarked(bool marked) {
    if (auto* background = GetComponent<engine::Image>()) {
        // The marked shade is 180/255, about 0.71 on each colour channel, while 1.0 restores the
        // unmarked look; alpha stays 1 in both cases.
        const float grey = marked ? kMarkedGrey : 1.0f;
        background->SetColor({grey, grey, grey, 1.0f});
    }
}
