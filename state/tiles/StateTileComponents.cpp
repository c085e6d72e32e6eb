/*
 * Registers the tile components of this folder with the engine's ComponentRegistry, each under a
 * text equal to its class name. Nothing here runs by itself: the function has to be called before
 * anything asks the registry for these names.
 */
#include "state/tiles/StateTileComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "state/tiles/Item_FMIcon.h"
#include "state/tiles/Item_Item.h"
#include "state/tiles/Item_Monster.h"
#include "state/tiles/Item_Reward.h"
#include "state/tiles/Item_RewardMoney.h"
#include "state/tiles/Item_TopMoney.h"
#include "state/tiles/Item_UIFightMonster.h"
#include "state/tiles/PageMenu.h"
#include "state/tiles/UI_ItemTips.h"

void RegisterStateTileComponents() {
    using engine::ComponentRegistry;
    // The compiler does not compare the text with the type, so renaming a class leaves its
    // registered name as it was. A new component of this folder needs a line of its own here.
    ComponentRegistry::Register<Item_FMIcon>("Item_FMIcon");
    ComponentRegistry::Register<Item_Item>("Item_Item");
    ComponentRegistry::Register<Item_Monster>("Item_Monster");
    ComponentRegistry::Register<Item_Reward>("Item_Reward");
    ComponentRegistry::Register<Item_RewardMoney>("Item_RewardMoney");
    ComponentRegistry::Register<Item_TopMoney>("Item_TopMoney");
    ComponentRegistry::Register<Item_UIFightMonster>("Item_UIFightMonster");
    ComponentRegistry::Register<PageMenu>("PageMenu");
    ComponentRegistry::Register<UI_ItemTips>("UI_ItemTips");
}
