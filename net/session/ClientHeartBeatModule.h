#pragma once

#include "base/TSingleton.h"

struct HeartBeat_S2C;

// The heartbeat request and its answer; the game manager's repeating check decides when to send.
class ClientHeartBeatModule : public TSingleton<ClientHeartBeatModule> {
public:
    void Initialize();

    // Sends the game manager's role id.
    void HeartBeat_C2S();
    // A successful answer resets the game manager's count of unanswered ticks.
    void OnHeartBeat_S2C(const HeartBeat_S2C& reply);
};
