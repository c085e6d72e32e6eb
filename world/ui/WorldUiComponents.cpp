/*
 * Binds name strings to the C++ classes of the world's UI components in one call. The names are
 * plain literals, so renaming a class does not change its registered name, and the compiler won't
 * notice a misspelt one.
 */
#include "world/ui/WorldUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "world/ui/GameUI.h"
#include "world/ui/Item_Button.h"
#include "world/ui/Item_UIGame_Mission.h"
#include "world/ui/Item_UIGame_Near.h"
#include "world/ui/UI_Dialog.h"
#include "world/ui/UI_Guide.h"

void RegisterWorldUiComponents() {
    engine::ComponentRegistry::Register<GameUI>("GameUI");
    engine::ComponentRegistry::Register<Item_Button>("Item_Button");
    engine::ComponentRegistry::Register<Item_UIGame_Mission>("Item_UIGame_Mission");
    engine::ComponentRegistry::Register<Item_UIGame_Near>("Item_UIGame_Near");
    engine::ComponentRegistry::Register<UI_Dialog>("UI_Dialog");
    engine::ComponentRegistry::Register<UI_Guide>("UI_Guide");
}
