#include "app/startup/ClientComponents.h"

#include "app/startup/UI_LoadingScene.h"
#include "app/ui/Item_ClickTips.h"
#include "app/ui/Item_Tips.h"
#include "app/ui/PierceClick.h"
#include "app/ui/TextFPS.h"
#include "app/ui/TipsHit.h"
#include "app/ui/UI_Confirm.h"
#include "app/ui/WindowLog.h"
#include "engine/core/ComponentRegistry.h"
#include "net/ui/Item_RoleIcon.h"
#include "net/ui/LoginUI.h"
#include "net/ui/RegisterUI.h"
#include "net/ui/UI_Connect.h"
#include "net/ui/UI_CreateRole.h"
#include "net/ui/UI_SwitchRoleIcon.h"

void ClientComponents::RegisterAll() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Item_ClickTips>("Item_ClickTips");
    ComponentRegistry::Register<Item_Tips>("Item_Tips");
    ComponentRegistry::Register<PierceClick>("PierceClick");
    ComponentRegistry::Register<TextFPS>("TextFPS");
    ComponentRegistry::Register<TipsHit>("TipsHit");
    ComponentRegistry::Register<UI_Confirm>("UI_Confirm");
    ComponentRegistry::Register<WindowLog>("WindowLog");
    ComponentRegistry::Register<Item_RoleIcon>("Item_RoleIcon");
    ComponentRegistry::Register<LoginUI>("LoginUI");
    ComponentRegistry::Register<RegisterUI>("RegisterUI");
    ComponentRegistry::Register<UI_Connect>("UI_Connect");
    ComponentRegistry::Register<UI_CreateRole>("UI_CreateRole");
    ComponentRegistry::Register<UI_SwitchRoleIcon>("UI_SwitchRoleIcon");
    ComponentRegistry::Register<UI_LoadingScene>("UI_LoadingScene");
}
