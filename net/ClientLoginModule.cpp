/*
 * Sends the Handshake record that opens the session, carrying the hand1 token and the client's
 * protocol version.
 */
#include "net/ClientLoginModule.h"

#include "net/NetMsg.h"
#include "net/NetUtilcs.h"
#include "net/ProtoRecords.h"

void ClientLoginModule::ReqHandshake() {
    auto record = std::make_unique<Handshake>();
    record->token = static_cast<int32_t>(NetUtilcs::HandleShakeType::hand1);
    record->version = game_version;
    NetMsg::SendMsg(Handshake::Id, std::move(record));
}
