/*
 * Draws an item tile and opens the tips on a click. Init and InitEmpty both reset the frame, the
 * icon's visibility, the count, id_item and clickable, so a reused tile shows nothing of its
 * former item; Click later relies on the last two.
 */
#include "state/tiles/Item_Item.h"

#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "state/Common.h"
#include "state/ItemInfo.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/tiles/UI_ItemTips.h"

void Item_Item::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([this] { Click(); });
}

void Item_Item::Init(const ItemInfo& item, ItemActiveType type, bool canClick) {
    id_item = item.id;
    clickable = canClick;
    const ItemInfoJsonItem* row = item.infoJson;
    // An item without a row looks like an empty tile, with the frame of quality 0 and no icon, but
    // keeps its id and count.
    screen::SetSprite(*this, "ImgFrame", Common::GetSpriteNameByQuality(row ? row->quality : 0));
    screen::SetShown(*this, "ImgIcon", row != nullptr);
    if (row)
        screen::SetSprite(*this, "ImgIcon", row->iconName);
    // Types other than Nomal clear the count, so an owner with its own text must call SetCountText
    // after Init.
    SetCountText(type == ItemActiveType::Nomal ? std::to_string(item.num) : "");
}

void Item_Item::InitEmpty() {
    id_item = -1;
    clickable = false;
    screen::SetSprite(*this, "ImgFrame", Common::GetSpriteNameByQuality(0));
    screen::SetShown(*this, "ImgIcon", false);
    SetCountText("");
}

void Item_Item::SetCountText(std::string text) {
    // Tested before the move below, which leaves text in an unspecified state.
    screen::SetShown(*this, "ImgNumBg", !text.empty());
    screen::SetText(*this, "TextNum", std::move(text));
}

void Item_Item::Click() {
    if (!clickable || id_item < 0)
        return;
    if (auto* tips = PoolManager::Instance()->ShowUI<UI_ItemTips>("UI_ItemTips"))
        tips->Init(id_item, *GetNode());
}
