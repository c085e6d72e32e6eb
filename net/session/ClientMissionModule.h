#pragma once

#include "base/TSingleton.h"

#include <cstdint>

struct GetAllMissionInfo_S2C;
struct RewardMission_S2C;

// The mission list and claims. A claim changes nothing here: the new states and the rewards come
// with the server's next mission list and reward notice.
class ClientMissionModule : public TSingleton<ClientMissionModule> {
public:
    void Initialize();

    // The server pushes the mission list unasked; nothing in the client calls this.
    void GetAllMissionInfo_C2S();
    void RewardMission_C2S(int32_t id_mission);

    void OnGetAllMissionInfo_S2C(const GetAllMissionInfo_S2C& reply);
    void OnRewardMission_S2C(const RewardMission_S2C& reply);
};
