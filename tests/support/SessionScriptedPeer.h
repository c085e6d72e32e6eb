#pragma once

#include "net/proto/NetMsgData.h"
#include "net/proto/ProtoRecords.h"
#include "support/SocketTestServer.h"

#include <memory>
#include <optional>

// A server that answers only what a test tells it to, over a real loopback socket: for the
// sessions the real server never produces (a refused handshake, silence, unanswered heartbeats).
class SessionScriptedPeer {
public:
    uint16_t Port() const { return m_Socket.Port(); }
    bool Accept() { return m_Socket.Accept(); }
    // Drops the client's connection, as a server that goes away does.
    void CloseClient() { m_Socket.CloseClient(); }

    // The next frame from the client; none when nothing complete came within the bound.
    std::unique_ptr<NetMsgData> Read();
    template <class Record> std::optional<Record> Expect() {
        std::unique_ptr<NetMsgData> message = Read();
        const Record* record = message ? RecordCast<Record>(message->ProtoData.get()) : nullptr;
        return record ? std::optional<Record>(*record) : std::nullopt;
    }
    template <class Record> void Send(const Record& record) { SendFrame(Record::Id, record); }

private:
    void SendFrame(ProtoDefine id, const IProtoRecord& record);

    SocketTestServer m_Socket;
};
