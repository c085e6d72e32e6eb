#pragma once

#include "base/TSingleton.h"

#include <cstdint>
#include <string>

struct CreateRole_S2C;
struct GetInfo_S2C;
struct SwitchRoleIcon_S2C;

// The role's own record: role creation, the icon switch and the pushed role information.
class ClientInfoModule : public TSingleton<ClientInfoModule> {
public:
    void Initialize();

    void CreateRole_C2S(const std::string& userName, int32_t id_monster);
    void SwitchRoleIcon_C2S(int32_t id_icon);
    // The server pushes the role information unasked; nothing in the client calls this.
    void GetInfo_C2S(int32_t id_info);

    void OnGetInfo_S2C(const GetInfo_S2C& reply);
    void OnCreateRole_S2C(const CreateRole_S2C& reply);
    void OnSwitchRoleIcon_S2C(const SwitchRoleIcon_S2C& reply);
};
