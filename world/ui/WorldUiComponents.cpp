#include "world/ui/WorldUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "world/ui/GameUI.h"
#include "world/ui/Item_Button.h"
#include "world/ui/Item_UIGame_Near.h"
#include "world/ui/PageMenu.h"
#include "world/ui/UI_Dialog.h"

void RegisterWorldUiComponents() {
    engine::ComponentRegistry::Register<GameUI>("GameUI");
    engine::ComponentRegistry::Register<Item_Button>("Item_Button");
    engine::ComponentRegistry::Register<Item_UIGame_Near>("Item_UIGame_Near");
    engine::ComponentRegistry::Register<PageMenu>("PageMenu");
    engine::ComponentRegistry::Register<UI_Dialog>("UI_Dialog");
}
