/*
 * Finds or borrows the tile under a holder, then refreshes its monster and click action on every
 * call.
 */
#include "battle/ui/FightMonsterTile.h"

#include "app/PoolManager.h"
#include "engine/core/Node.h"
#include "engine/ui/DragSlot.h"
#include "state/tiles/Item_UIFightMonster.h"

#include <utility>

Item_UIFightMonster* ShowFightMonsterTile(engine::Node* holder, int place, const MonsterInfo* monster,
                                          std::function<void()> onClick) {
    if (!holder)
        return nullptr;
    // The existing tile is sought before the pool is asked, so repeated calls do not stack tiles.
    auto* tile = holder->GetComponentInChildren<Item_UIFightMonster>(true);
    if (!tile)
        tile = PoolManager::Instance()->GetPoolObj<Item_UIFightMonster>("Item_UIFightMonster",
                                                                        PoolType::GameUI, holder);
    if (!tile)
        return nullptr;
    tile->Init(place, monster);
    if (auto* drag = tile->GetComponent<engine::DragSlot>())
        drag->draggable = false;
    // Replaces the previous action, so a reused tile never runs an old one.
    tile->onChoose = [action = std::move(onClick)](int) {
        if (action)
            action();
    };
    return tile;
}
