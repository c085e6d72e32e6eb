#pragma once

#include "engine/core/Component.h"
#include "state/DefineClient.h"

#include <cstdint>
#include <string>

class ItemInfo;

// An item tile: the frame of the item's quality, its icon and, by the active type, its count, no
// count, or a count text its owner sets. A clickable tile opens the item tips for its item.
class Item_Item : public engine::Component {
public:
    int32_t id_item = -1;
    bool clickable = false;

    void Init(const ItemInfo& item, ItemActiveType type, bool canClick = false);
    // An empty tile: the frame of quality 0, no icon, no count.
    void InitEmpty();
    void SetCountText(std::string text);

protected:
    void Awake() override;

private:
    void Click();
};
