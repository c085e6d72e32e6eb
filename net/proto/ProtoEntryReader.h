#pragma once

#include "net/proto/ProtoEntry.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Cuts a payload or a list value into entries: index, tag, a one- or five-byte length, the value.
class ProtoEntryReader {
public:
    explicit ProtoEntryReader(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}

    // False once fewer than four bytes remain (one to three stray bytes are ignored).
    // Throws ProtoDecodeError for a length that is negative or runs past the end.
    [[gnu::always_inline]] bool Next(ProtoEntry& entry) {
        const Step step = Read(entry);
        if (step == Step::Malformed) {
            ThrowMalformed();
        }
        return step == Step::Entry;
    }

    // The entries that follow, up to the first malformed one, without decoding them.
    size_t CountEntries() const {
        ProtoEntryReader reader(*this);
        ProtoEntry entry;
        size_t count = 0;
        while (reader.Read(entry) == Step::Entry) {
            ++count;
        }
        return count;
    }

private:
    enum class Step { Entry, End, Malformed };
    static constexpr size_t ShortHeaderSize = 3;
    static constexpr size_t LongHeaderSize = 7;

    [[gnu::always_inline]] Step Read(ProtoEntry& entry) {
        const size_t size = m_Bytes.size();
        if (m_Position + ShortHeaderSize >= size) {
            return Step::End;
        }
        const uint8_t* header = m_Bytes.data() + m_Position;
        size_t length = header[2];
        size_t valueStart = m_Position + ShortHeaderSize;
        if (length == 0) {
            const int64_t longLength = LongLength();
            if (longLength < 0) {
                return Step::Malformed;
            }
            length = static_cast<size_t>(longLength);
            valueStart = m_Position + LongHeaderSize;
        }
        if (length > size - valueStart) {
            return Step::Malformed;
        }
        entry.start = m_Position;
        entry.index = header[0];
        entry.tag = static_cast<NetTag>(header[1]);
        entry.value = m_Bytes.subspan(valueStart, length);
        m_Position = valueStart + length;
        return Step::Entry;
    }

    // The signed long length at the cursor; negative when cut short or negative on the wire.
    int64_t LongLength() const {
        if (m_Position + LongHeaderSize > m_Bytes.size()) {
            return -1;
        }
        const uint8_t* p = m_Bytes.data() + m_Position + ShortHeaderSize;
        return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                    uint32_t(p[3]) << 24);
    }

    [[noreturn]] void ThrowMalformed() const;

    std::span<const uint8_t> m_Bytes;
    size_t m_Position = 0;
};
