#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

class UI_Connect;
class UI_ConnectLost;

// Boots the network side: initialises the protocol modules, shows the connecting screen, arms the
// connect timeout and connects; afterwards pumps received messages once per frame. Attached to
// the application's root object.
//
// No connection problem is a dead end. A connection lost before login is made again at once,
// unseen, so the login screen always has one. A failed connect, a timeout, or a connection lost
// after login (the socket ends, or the heartbeat gets no answer) shows "UI_ConnectLost" with
// reconnect and quit; a reconnect after login logs in again with the last account, and the login
// reply brings back the battle to resume (`id_fight_connectagain`); a battle on screen that the
// reply does not name ended meanwhile, and the battle controller leaves it.
class ClientModule : public engine::Component, public FirstInstance<ClientModule> {
public:
    static constexpr uint16_t DefaultPort = 11086;
    static constexpr float ConnectTimeoutSeconds = 4.0f;
    static constexpr const char* kGameSceneName = "GameScene";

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
    // The connect timeout: hides the connecting screen and shows "连接服务器超时" with retry and quit.
    void CannotConnect();
    // Connects again behind the connecting screen, with the timeout armed.
    void Reconnect();
    // A connection lost under the player: made again unseen before login, the notice after it.
    void OnConnectionLost();

    // True once Init ran; the pump runs only then.
    bool st = false;
    // The connecting screen while it is shown.
    UI_Connect* sc_connect = nullptr;
    // The notice of a failed or lost connection, once it has been shown.
    UI_ConnectLost* sc_connectLost = nullptr;

protected:
    void Update() override;

private:
    void Connect();
    void HideConnectScreen();
    void ShowLostNotice(const std::string& text);
    void LogInAgain();
    // After the login again: a battle under way in the game scene is resumed.
    void ResumeBattle(int userState);
    bool LoggedIn() const;

    // Set by a reconnect after login: the next handshake logs in again.
    bool m_LogInAgain = false;
    // Set once that login is sent, until its answer.
    bool m_ResumeAfterLogIn = false;
};
