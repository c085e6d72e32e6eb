#pragma once

#include "net/proto/IProtoRecord.h"

#include <cstdint>
#include <memory>
#include <span>

// The decoder table: message id to the record of the same name.
class CreateProtoBuf {
public:
    // Null for an id that names no message.
    static std::unique_ptr<IProtoRecord> GetProtoData(uint16_t id, std::span<const uint8_t> payload);
};
