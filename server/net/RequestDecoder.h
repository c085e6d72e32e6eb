#pragma once

#include "net/proto/IProtoRecord.h"

#include <cstdint>
#include <memory>
#include <span>

namespace server {

struct DecodedRequest {
    uint16_t id = 0;
    std::unique_ptr<IProtoRecord> record; // null for an id that names no message
    bool malformed = false;               // an entry did not fit its record; the request is refused
};

// Decodes one complete frame. Unlike the lenient client decode, which keeps what it read before
// a bad entry, this reports the bad entry so that the request is refused instead of half-read.
class RequestDecoder {
public:
    static DecodedRequest Decode(std::span<const uint8_t> frame);
};

} // namespace server
