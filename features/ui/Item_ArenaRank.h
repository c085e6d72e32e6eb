#pragma once

#include "engine/core/Component.h"

#include <cstdint>

class ArenaRankInfo;

// One ranking row. Prefab "Item_ArenaRank": "ImageNum" (a medal for the first three), "TextNum",
// "TextScore", "ItemIcon/ImageIcon", "ItemIcon/Text" (the level), "TextName"; the root's Image is
// tinted for the role's own row.
class Item_ArenaRank : public engine::Component {
public:
    void Init(int32_t num, const ArenaRankInfo& info);
};
