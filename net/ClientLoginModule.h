#pragma once

#include "net/TSingleton.h"

#include <cstdint>

// The session side of the login flow: the handshake, registration and login.
class ClientLoginModule : public TSingleton<ClientLoginModule> {
public:
    // The client's protocol version, sent in every handshake.
    static constexpr int32_t game_version = 5;

    // The first handshake, sent as soon as the connection stands.
    void ReqHandshake();
};
