#pragma once

#include "base/TSingleton.h"

#include <cstdint>
#include <functional>
#include <string>

struct CreateRole_S2C;
struct GetInfo_S2C;
struct SetRolePos_S2C;
struct SetTransmit_S2C;
struct SwitchRoleIcon_S2C;
struct UpdateRolePos_S2C;

// The role's own record: role creation, the icon switch, the pushed role information and the
// role's place on the world map.
class ClientInfoModule : public TSingleton<ClientInfoModule> {
public:
    // Where a position the server gives goes: the world installs it while its scene lives.
    using RolePosReceiver = std::function<void(const std::string& strPos)>;

    void Initialize();
    void SetRolePosReceiver(RolePosReceiver receiver) { m_RolePosReceiver = std::move(receiver); }

    void CreateRole_C2S(const std::string& userName, int32_t id_monster);
    void SwitchRoleIcon_C2S(int32_t id_icon);
    // The server pushes the role information unasked; nothing in the client calls this.
    void GetInfo_C2S(int32_t id_info);
    void UpdateRolePos_C2S(const std::string& strPos);
    // Asks to be put back at the birth point; the server answers with the position.
    void SetRolePos_C2S();
    void SetTransmit_C2S(int32_t id_transmit);

    void OnGetInfo_S2C(const GetInfo_S2C& reply);
    void OnCreateRole_S2C(const CreateRole_S2C& reply);
    void OnSwitchRoleIcon_S2C(const SwitchRoleIcon_S2C& reply);
    void OnUpdateRolePos_S2C(const UpdateRolePos_S2C& reply);
    void OnSetRolePos_S2C(const SetRolePos_S2C& reply);
    void OnSetTransmit_S2C(const SetTransmit_S2C& reply);

private:
    RolePosReceiver m_RolePosReceiver;
};
