/*
 * Makes a team place from a nested Item_Monster tile and a DragSlot on the same node. The tile
 * holds the monster pointer, and Monster() reads it back from there; clicks and drops are passed
 * to the owner's callbacks as place numbers.
 */
#include "state/tiles/Item_UIFightMonster.h"

#include "engine/core/FindComponent.h"
#include "engine/ui/DragSlot.h"
#include "state/MonsterInfo.h"
#include "state/tiles/Item_Monster.h"
#include "state/tiles/ScreenWidgets.h"

void Item_UIFightMonster::Awake() {
    auto* drag = GetComponent<engine::DragSlot>();
    drag->onClick.AddListener([this] {
        // Both handlers read place when they run, so Init may renumber the tile after Awake. A
        // click on an empty place is ignored.
        if (onChoose && Monster())
            onChoose(place);
    });
    drag->onDropped.AddListener([this](engine::DragSlot* target) {
        // A drop on no slot, or on a slot that is not a team place, ends without a swap.
        auto* other = target ? target->GetComponent<Item_UIFightMonster>() : nullptr;
        if (other && onSwap)
            onSwap(place, other->place);
    });
}

void Item_UIFightMonster::Init(int teamPlace, const MonsterInfo* monster) {
    place = teamPlace;
    if (auto* tile = Tile())
        tile->Init(monster, false, true);
    // An empty place cannot be dragged but still accepts a drop, as the drop handler does not ask
    // the target for a monster.
    GetComponent<engine::DragSlot>()->draggable = monster != nullptr;
    screen::SetText(*this, "TextHp", monster ? screen::Ratio(monster->curHp, monster->maxHp) : "");
}

const MonsterInfo* Item_UIFightMonster::Monster() const {
    const Item_Monster* tile = Tile();
    return tile ? tile->Monster() : nullptr;
}

Item_Monster* Item_UIFightMonster::Tile() const {
    return engine::FindComponent<Item_Monster>(*this, "Item_Monster");
}
