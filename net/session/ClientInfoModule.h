#pragma once

#include "base/TSingleton.h"

#include <cstdint>
#include <string>

class IProtoRecord;

// The role's own record: role creation, the icon switch and the pushed role information.
class ClientInfoModule : public TSingleton<ClientInfoModule> {
public:
    void Initialize();

    void CreateRole_C2S(const std::string& userName, int32_t id_monster);
    void SwitchRoleIcon_C2S(int32_t id_icon);
    // The server pushes the role information unasked; nothing in the client calls this.
    void GetInfo_C2S(int32_t id_info);

    void OnGetInfo_S2C(IProtoRecord* record);
    void OnCreateRole_S2C(IProtoRecord* record);
    void OnSwitchRoleIcon_S2C(IProtoRecord* record);
};
