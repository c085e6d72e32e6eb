#pragma once

#include "base/TSingleton.h"

#include <cstdint>
#include <functional>
#include <string>

struct CloseServer_S2C;
struct Handshake;
struct Login_S2C;
struct OffLine_S2C;
struct Register_S2C;

// The session side of the login flow: the handshake, registration, login, and the server's
// off-line and shutdown notices.
class ClientLoginModule : public TSingleton<ClientLoginModule> {
public:
    // The handshake's progress, for status only; no decision reads it.
    enum class HandleShakeState : int32_t {
        CLIENT_CALL_SERVER = 0,
        SERVER_REPLY_CLIENT = 1,
        CLIENT_REPLY_SERVER = 2,
        HANDLESHAKE_SUCCEED = 3,
    };

    // The client's protocol version, sent in every handshake.
    static constexpr int32_t game_version = 5;
    // "服务器繁忙，请稍后再试": a register or login refused because the server is busy.
    static constexpr int32_t kServerBusyText = 80124;

    HandleShakeState handleShakeState = HandleShakeState::CLIENT_CALL_SERVER;

    // The account of the last login sent, kept in memory only, so a reconnect can log in again.
    const std::string& LastAccount() const { return m_LastAccount; }
    const std::string& LastPassword() const { return m_LastPassword; }

    // Registers the handlers of the register, login, handshake, off-line and shutdown messages.
    void Initialize();

    // The first handshake, sent as soon as the connection stands (also one made again).
    void ReqHandshake();
    // Both wait for the handshake of a connection being made again under the screen, then go.
    void Register_C2S(const std::string& account, const std::string& password);
    void Login_C2S(const std::string& account, const std::string& password);

    void OnHandshake(const Handshake& handshake);
    void OnRegister_S2C(const Register_S2C& reply);
    void OnLogin_S2C(const Login_S2C& reply);
    void OnOffLine_S2C(const OffLine_S2C& reply);
    void OnCloseServer_S2C(const CloseServer_S2C& reply);

private:
    // Sends now, or after hand4 when the handshake is under way; the latest request wins.
    void SendAfterHandshake(std::function<void()> send);

    std::function<void()> m_AfterHandshake;
    std::string m_LastAccount;
    std::string m_LastPassword;
};
