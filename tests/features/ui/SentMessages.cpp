/*
 * Reads the client's messages off a local socket, one length-prefixed frame at a time. Connect
 * must run first: it accepts the connection and takes the handshake, which would otherwise lead
 * the list that SentSoFar returns.
 */
#include "SentMessages.h"

#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/ClientLoginModule.h"
#include "net/socket/NetMsg.h"
#include "net/socket/SocketClint.h"

#include <gtest/gtest.h>

namespace {

// No ordinary heartbeat may carry this id, or reading would end early.
constexpr int32_t kMarker = -424242;
constexpr size_t kHeaderSize = 4;

bool IsMarker(const NetMsgData& envelope) {
    const auto* beat = dynamic_cast<const HeartBeat_C2S*>(envelope.ProtoData.get());
    return beat && beat->id_info == kMarker;
}

} // namespace

bool SentMessages::Connect() {
    // Set before connecting, so that the handshake goes out as soon as the connection stands.
    SocketClint::SetConnectedHook([] { ClientLoginModule::Instance().ReqHandshake(); });
    SocketClint::Instance().Connect("127.0.0.1", m_Server.Port());
    return m_Server.Accept() && ReadFrame() != nullptr;
}

std::vector<std::unique_ptr<NetMsgData>> SentMessages::SentSoFar() {
    auto marker = std::make_unique<HeartBeat_C2S>();
    marker->id_info = kMarker;
    NetMsg::SendMsg(ProtoDefine::HeartBeat_C2S, std::move(marker));
    std::vector<std::unique_ptr<NetMsgData>> sent;
    while (std::unique_ptr<NetMsgData> envelope = ReadFrame()) {
        if (IsMarker(*envelope))
            return sent;
        sent.push_back(std::move(envelope));
    }
    // Frames ran out first: the test fails, but the messages read so far are still returned.
    ADD_FAILURE() << "the marker never arrived";
    return sent;
}

std::unique_ptr<NetMsgData> SentMessages::ReadFrame() {
    std::vector<uint8_t> frame = m_Server.Read(kHeaderSize);
    if (frame.size() < kHeaderSize)
        return nullptr;
    std::vector<uint8_t> payload = m_Server.Read(NetUtilcs::GetUnpackNetMsgLength(frame));
    // Unpacking takes the header and payload as one buffer.
    frame.insert(frame.end(), payload.begin(), payload.end());
    return NetUtilcs::UnpackNetMsg(frame);
}
