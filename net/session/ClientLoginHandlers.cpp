/*
 * Turns the server's login-flow messages into state changes, tips, dialogs and broadcasts for the
 * screens. Initialize registers the handlers and hooks the connection, whose opening starts the
 * handshake with hand1. OnHandshake answers hand2 with hand3, and hand4 releases the request
 * parked in m_AfterHandshake. A successful login stores the role's id in GameManager, where the
 * other modules read it for their requests.
 */
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/ClientLoginModule.h"
#include "net/session/Succeeded.h"
#include "net/socket/NetMsg.h"
#include "net/socket/SocketClint.h"

#include <utility>

namespace {

constexpr const char* HandshakeFailedText = "和服务器握手失败\n详情请加Q群了解\n群号503817260";

bool IsBusy(int32_t code) {
    return code == static_cast<int32_t>(ErrorCodeDefine::Code_ServerBusy);
}

void ShowBusy() {
    TipsModule::Instance()->AddTips(
        JsonModule::Instance()->GetLanguageStrById(ClientLoginModule::kServerBusyText));
}

void ExitOnClose(const std::string& text) {
    PoolManager::Instance()->ShowUIClickTips(text, [] { GameManager::Instance()->ExitGame(); });
}

} // namespace

void ClientLoginModule::Initialize() {
    NetMsg::ListenerMsg(this, &ClientLoginModule::OnRegister_S2C);
    NetMsg::ListenerMsg(this, &ClientLoginModule::OnLogin_S2C);
    NetMsg::ListenerMsg(this, &ClientLoginModule::OnHandshake);
    NetMsg::ListenerMsg(this, &ClientLoginModule::OnOffLine_S2C);
    NetMsg::ListenerMsg(this, &ClientLoginModule::OnCloseServer_S2C);
    handleShakeState = HandleShakeState::CLIENT_CALL_SERVER;
    // Set after the listeners, so the reply to the first handshake already finds its handler.
    SocketClint::SetConnectedHook([] { Instance().ReqHandshake(); });
}

void ClientLoginModule::OnHandshake(const Handshake& handshake) {
    using Token = NetUtilcs::HandleShakeType;
    switch (static_cast<Token>(handshake.token)) {
    case Token::hand2: {
        auto reply = std::make_unique<Handshake>();
        reply->token = static_cast<int32_t>(Token::hand3);
        reply->version = game_version;
        NetMsg::SendMsg(Handshake::Id, std::move(reply));
        // This is still short of HANDLESHAKE_SUCCEED, so a login or registration made now is
        // parked until hand4.
        handleShakeState = HandleShakeState::SERVER_REPLY_CLIENT;
        break;
    }
    case Token::hand4:
        handleShakeState = HandleShakeState::HANDLESHAKE_SUCCEED;
        EventCenter::BroadCast(EventListenerType::Handle_OK);
        // The slot is emptied as it is read, so the hand4 of a later reconnect does not send the
        // same request again.
        if (std::function<void()> send = std::exchange(m_AfterHandshake, nullptr))
            send();
        break;
    case Token::error:
        PoolManager::Instance()->ShowUIClickTips(handshake.strShow.value_or(""), nullptr);
        break;
    default:
        PoolManager::Instance()->ShowUIClickTips(HandshakeFailedText, nullptr);
        break;
    }
    // Goes out whatever the token was, failures included; Handle_OK is the event that means the
    // handshake is complete.
    EventCenter::BroadCast(EventListenerType::HandshakeAnswered);
}

void ClientLoginModule::OnRegister_S2C(const Register_S2C& reply) {
    if (reply.code == static_cast<int32_t>(ErrorCodeDefine::Code_HasAccount)) {
        TipsModule::Instance()->AddTips("账号已存在");
    } else if (IsBusy(reply.code)) {
        ShowBusy();
    } else if (Succeeded(reply)) {
        TipsModule::Instance()->AddTips("注册成功");
        EventCenter::BroadCast(EventListenerType::Register_OK);
    }
}

void ClientLoginModule::OnLogin_S2C(const Login_S2C& reply) {
    if (reply.code == static_cast<int32_t>(ErrorCodeDefine::Code_Error)) {
        TipsModule::Instance()->AddTips("账号或密码错误");
    } else if (IsBusy(reply.code)) {
        ShowBusy();
    } else if (Succeeded(reply)) {
        GameManager& game = *GameManager::Instance();
        // Both ids are stored before Login_OK goes out, so a request sent by one of its listeners
        // carries the new role's id.
        game.id_info = reply.id_info;
        game.id_fight_connectagain = reply.id_fight;
        game.StartInvokeHeartBeat();
        EventCenter::BroadCast(EventListenerType::Login_OK, static_cast<int>(reply.userState));
    }
}

void ClientLoginModule::OnOffLine_S2C(const OffLine_S2C& reply) {
    if (!Succeeded(reply)) {
        Log::Info("强制下线失败");
        return;
    }
    Log::Info("强制下线成功");
    // Type 1 gives a login elsewhere as the reason; for every type the dialog's callback exits the
    // game.
    ExitOnClose(reply.type == 1 ? "账号在其他地方登陆" : "");
    SocketClint::Instance().OnDestroy();
}

void ClientLoginModule::OnCloseServer_S2C(const CloseServer_S2C& reply) {
    if (!Succeeded(reply)) {
        Log::Info("服务器关闭失败");
        return;
    }
    Log::Info("服务器关闭成功");
    SocketClint::Instance().OnDestroy();
}
