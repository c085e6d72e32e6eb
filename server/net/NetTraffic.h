#pragma once

#include "server/net/RequestDecoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// What the sockets' loop tells the game loop about a connection, in the order it happened.
struct NetEvent {
    enum class Kind { Opened, Request, Closed };
    Kind kind = Kind::Request;
    uint64_t session = 0;
    DecodedRequest request;  // Request
    std::string peerAddress; // Opened
};

// What the game loop asks of a connection's socket, in the order it was asked.
struct NetCommand {
    enum class Kind {
        Send,            // write the frames after those before
        CloseAfterFlush, // write what is queued, half-close, then wait for the peer's close
        Close,           // the session is closed (and logged): drop the socket now
    };
    Kind kind = Kind::Send;
    uint64_t session = 0;
    std::vector<std::vector<uint8_t>> frames; // Send
};

} // namespace server
