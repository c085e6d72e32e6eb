/*
 * Sends hand1, registration and login, holding the last two in a single slot until
 * handleShakeState reaches HANDLESHAKE_SUCCEED.
 */
#include "net/session/ClientLoginModule.h"

#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"
#include "net/socket/NetMsg.h"

void ClientLoginModule::ReqHandshake() {
    // A reconnect also goes back to this state, so requests are parked again instead of leaving
    // before the new handshake ends.
    handleShakeState = HandleShakeState::CLIENT_CALL_SERVER;
    auto record = std::make_unique<Handshake>();
    record->token = static_cast<int32_t>(NetUtilcs::HandleShakeType::hand1);
    record->version = game_version;
    NetMsg::SendMsg(Handshake::Id, std::move(record));
}

void ClientLoginModule::Register_C2S(const std::string& account, const std::string& password) {
    UserData user;
    user.userAccount = account;
    user.userPassword = password;
    // The record is built inside the lambda because std::function needs a copyable callable, which
    // a captured unique_ptr would rule out.
    SendAfterHandshake([user = std::move(user)] {
        auto record = std::make_unique<::Register_C2S>();
        record->userData = user;
        NetMsg::SendMsg(::Register_C2S::Id, std::move(record));
    });
}

void ClientLoginModule::Login_C2S(const std::string& account, const std::string& password) {
    // Stored when the login is asked for, before any reply, so a refused login is remembered too.
    m_LastAccount = account;
    m_LastPassword = password;
    SendAfterHandshake([account, password] {
        auto record = std::make_unique<::Login_C2S>();
        record->account = account;
        record->password = password;
        NetMsg::SendMsg(::Login_C2S::Id, std::move(record));
    });
}

void ClientLoginModule::SendAfterHandshake(std::function<void()> send) {
    if (handleShakeState == HandleShakeState::HANDLESHAKE_SUCCEED) {
        send();
        return;
    }
    // A registration followed by a login before hand4 therefore sends just the login.
    m_AfterHandshake = std::move(send);
}
