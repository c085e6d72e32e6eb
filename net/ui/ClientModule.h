#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

class UI_Connect;

// Boots the network side: initialises the protocol modules, shows the connecting screen, arms the
// connect timeout and connects; afterwards pumps received messages once per frame. Attached to
// the application's root object.
class ClientModule : public engine::Component, public FirstInstance<ClientModule> {
public:
    static constexpr uint16_t DefaultPort = 11086;
    static constexpr float ConnectTimeoutSeconds = 4.0f;

    // The game server's address, a setting of the client; set before Init.
    static void SetServerAddress(std::string host, uint16_t port = DefaultPort);
    static const std::string& ServerHost();
    static uint16_t ServerPort();

    // The first ClientModule made becomes the instance; cleared when it goes.
    ClientModule();
    ~ClientModule() override;

    // The network start-up; called once by the root object after the tables, pools and audio.
    void Init();
    // Called on every handshake answer: hides the connecting screen and cancels the timeout.
    void HandshakeFinish();
    // The connect timeout: hides the connecting screen and shows "连接服务器超时".
    void CannotConnect();

    // True once Init ran; the pump runs only then.
    bool st = false;
    // The connecting screen while it is shown.
    UI_Connect* sc_connect = nullptr;

protected:
    void Update() override;

private:
    void HideConnectScreen();
};
