/*
 * Answers the handshake and the heartbeat without state of its own; the handshake stage lives in
 * the session. The client sends hand1 and hand3, the server answers with hand2 and hand4, and a
 * step is accepted only at the stage that awaits it.
 */
#include "server/game/SessionService.h"

#include "net/proto/ErrorCodeDefine.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"
#include "server/net/MessageRouter.h"

namespace server {

namespace {

using Shake = NetUtilcs::HandleShakeType;

void Answer(Session& session, Shake token) {
    Handshake reply;
    reply.token = static_cast<int32_t>(token);
    Outbox::Send(session, std::move(reply));
}

void OnHandshake(Session& session, Handshake& request) {
    // Checked on both client steps; a mismatch leaves the stage as it was.
    if (request.version != SessionService::kGameVersion) {
        Answer(session, Shake::error_version);
        return;
    }
    if (request.token == static_cast<int32_t>(Shake::hand1) &&
        session.handshake == HandshakeStage::AwaitingHand1) {
        session.handshake = HandshakeStage::AwaitingHand3;
        Answer(session, Shake::hand2);
    } else if (request.token == static_cast<int32_t>(Shake::hand3) &&
               session.handshake == HandshakeStage::AwaitingHand3) {
        session.handshake = HandshakeStage::Done;
        Answer(session, Shake::hand4);
    } else {
        // A step out of turn, such as hand3 before hand1, ends here. The stage stays, so the
        // awaited step can still follow.
        Answer(session, Shake::error_other);
    }
}

void OnHeartBeat(Session& session, HeartBeat_C2S&) {
    HeartBeat_S2C reply;
    reply.code = static_cast<int32_t>(ErrorCodeDefine::Code_Success);
    Outbox::Send(session, std::move(reply));
}

} // namespace

void SessionService::Register(MessageRouter& router) {
    router.On<Handshake>(Access::Handshaking, OnHandshake);
    router.On<HeartBeat_C2S>(Access::LoggedIn, OnHeartBeat);
}

} // namespace server
