#include "app/AppComponents.h"

#include "app/ui/Item_ClickTips.h"
#include "app/ui/Item_Tips.h"
#include "app/ui/PierceClick.h"
#include "app/ui/TextFPS.h"
#include "app/ui/TipsHit.h"
#include "app/ui/UI_Confirm.h"
#include "app/ui/WindowLog.h"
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
