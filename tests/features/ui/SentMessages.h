#pragma once

#include "net/proto/NetMsgData.h"
#include "support/SocketTestServer.h"

#include <memory>
#include <vector>

// The server end of the client's socket, reading what the client sends. A marker message sent
// last tells where the client's sends so far end, so "nothing was sent" is a checked fact rather
// than a wait.
class SentMessages {
public:
    // Connects the client's socket here and takes its first handshake.
    bool Connect();
    // Every message the client queued before this call, in order; the marker itself left out.
    std::vector<std::unique_ptr<NetMsgData>> SentSoFar();

private:
    std::unique_ptr<NetMsgData> ReadFrame();

    SocketTestServer m_Server;
};
