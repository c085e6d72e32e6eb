#pragma once

#include "net/proto/NetTag.h"

#include <cstddef>
#include <cstdint>
#include <span>

// One entry of a payload or of a list value, as cut by ProtoEntryReader.
struct ProtoEntry {
    size_t start = 0;
    uint8_t index = 0;
    NetTag tag = NetTag::tag_default;
    std::span<const uint8_t> value;
};
