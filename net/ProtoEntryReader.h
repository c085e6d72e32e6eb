#pragma once

#include "net/ProtoEntry.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Cuts a payload or a list value into entries: index, tag, a one- or five-byte length, the value.
class ProtoEntryReader {
public:
    explicit ProtoEntryReader(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}

    // False once fewer than four bytes remain (one to three stray bytes are ignored).
    // Throws ProtoDecodeError for a length that is negative or runs past the end.
    bool Next(ProtoEntry& entry);

private:
    std::span<const uint8_t> m_Bytes;
    size_t m_Position = 0;
};
