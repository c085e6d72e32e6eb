/*
 * Fills a monster slot through its child tile and reports clicks with the latest index; the tile
 * alone holds the monster, so Monster() asks it and gives null when there is no tile.
 */
#include "state/ui/Item_UIMonster.h"

#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "state/tiles/Item_Monster.h"

void Item_UIMonster::Awake() {
    engine::BindClick(*this, "Item_Monster", [this] {
        if (onChoose)
            onChoose(index);
    });
}

void Item_UIMonster::Init(int slot, const MonsterInfo* monster) {
    index = slot;
    if (auto* tile = Tile())
        tile->Init(monster, true, false);
}

const MonsterInfo* Item_UIMonster::Monster() const {
    const Item_Monster* tile = Tile();
    return tile ? tile->Monster() : nullptr;
}

Item_Monster* Item_UIMonster::Tile() const {
    return engine::FindComponent<Item_Monster>(*this, "Item_Monster");
}
