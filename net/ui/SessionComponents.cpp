/*
 * Ties the connection, login, register and role screens and the role icon to the strings by which
 * the component registry knows them.
 */
#include "net/ui/SessionComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "net/ui/Item_RoleIcon.h"
#include "net/ui/LoginUI.h"
#include "net/ui/RegisterUI.h"
#include "net/ui/UI_Connect.h"
#include "net/ui/UI_ConnectLost.h"
#include "net/ui/UI_CreateRole.h"
#include "net/ui/UI_SwitchRoleIcon.h"

void RegisterSessionComponents() {
    // The string is what prefabs refer to, so renaming a class must leave it unchanged unless the
    // prefabs change too.
    engine::ComponentRegistry::Register<UI_Connect>("UI_Connect");
    engine::ComponentRegistry::Register<UI_ConnectLost>("UI_ConnectLost");
    engine::ComponentRegistry::Register<LoginUI>("LoginUI");
    engine::ComponentRegistry::Register<RegisterUI>("RegisterUI");
    engine::ComponentRegistry::Register<UI_CreateRole>("UI_CreateRole");
    engine::ComponentRegistry::Register<UI_SwitchRoleIcon>("UI_SwitchRoleIcon");
    engine::ComponentRegistry::Register<Item_RoleIcon>("Item_RoleIcon");
}
