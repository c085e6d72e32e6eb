/*
 * Binds seven component classes to string names in the engine's registry. Each string equals its
 * class name today, but prefabs refer to the string, so renaming a class must leave its string
 * alone.
 */
#include "app/AppComponents.h"

#include "app/Item_ClickTips.h"
#include "app/Item_Tips.h"
#include "app/PierceClick.h"
#include "app/TextFPS.h"
#include "app/TipsHit.h"
#include "app/UI_Confirm.h"
#include "app/WindowLog.h"
#include "engine/core/ComponentRegistry.h"

void RegisterAppComponents() {
    engine::ComponentRegistry::Register<Item_Tips>("Item_Tips");
    engine::ComponentRegistry::Register<Item_ClickTips>("Item_ClickTips");
    engine::ComponentRegistry::Register<UI_Confirm>("UI_Confirm");
    engine::ComponentRegistry::Register<TipsHit>("TipsHit");
    engine::ComponentRegistry::Register<PierceClick>("PierceClick");
    engine::ComponentRegistry::Register<WindowLog>("WindowLog");
    engine::ComponentRegistry::Register<TextFPS>("TextFPS");
}
