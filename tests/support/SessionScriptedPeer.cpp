/*
 * Turns the byte stream of the loopback socket into whole message frames and back, reading a fixed
 * header first and then as many body bytes as that header gives.
 */
#include "support/SessionScriptedPeer.h"

#include "net/proto/NetUtilcs.h"

namespace {

constexpr size_t HeaderBytes = 4;

} // namespace

std::unique_ptr<NetMsgData> SessionScriptedPeer::Read() {
    std::vector<uint8_t> frame = m_Socket.Read(HeaderBytes);
    if (frame.size() < HeaderBytes)
        return nullptr;
    size_t length = NetUtilcs::GetUnpackNetMsgLength(frame);
    std::vector<uint8_t> payload = m_Socket.Read(length);
    if (payload.size() < length)
        return nullptr;
    // The unpacker takes header and body as one buffer, so the body is joined back on.
    frame.insert(frame.end(), payload.begin(), payload.end());
    return NetUtilcs::UnpackNetMsg(frame);
}

void SessionScriptedPeer::SendFrame(ProtoDefine id, const IProtoRecord& record) {
    NetMsgData envelope;
    envelope.ProtoId = static_cast<uint16_t>(id);
    envelope.ProtoData = record.Clone();
    m_Socket.Send(NetUtilcs::PackNetMsg(envelope));
}
