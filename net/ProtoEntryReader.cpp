/*
 * Steps through encoded entries one at a time, checking each length against the bytes left. The
 * value handed out is a view into the source bytes, which must outlive it.
 */
#include "net/ProtoEntryReader.h"

#include "net/ProtoDecodeError.h"

#include <string>

namespace {

constexpr size_t ShortHeaderSize = 3;
constexpr size_t LongHeaderSize = 7;

int32_t ReadInt32(const uint8_t* p) {
    // Low byte first: 2C 01 00 00 reads as 300.
    const uint32_t value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(value);
}

} // namespace

bool ProtoEntryReader::Next(ProtoEntry& entry) {
    const size_t size = m_Bytes.size();
    if (m_Position + ShortHeaderSize >= size) {
        return false;
    }
    const uint8_t* header = m_Bytes.data() + m_Position;
    entry.start = m_Position;
    entry.index = header[0];
    entry.tag = static_cast<NetTag>(header[1]);

    size_t valueStart = m_Position + ShortHeaderSize;
    size_t length = header[2];
    // A length byte of 0 marks the long form, whose real length follows in four bytes.
    if (length == 0) {
        if (m_Position + LongHeaderSize > size) {
            throw ProtoDecodeError("long length at " + std::to_string(m_Position) + " runs past the end of " +
                                   std::to_string(size) + " bytes");
        }
        const int32_t longLength = ReadInt32(header + ShortHeaderSize);
        if (longLength < 0) {
            throw ProtoDecodeError("negative length " + std::to_string(longLength) + " at " +
                                   std::to_string(m_Position));
        }
        length = static_cast<size_t>(longLength);
        valueStart = m_Position + LongHeaderSize;
    }
    // Both header checks keep valueStart within size, so the subtraction can't wrap, whereas
    // adding a huge length to valueStart might.
    if (length > size - valueStart) {
        throw ProtoDecodeError("length " + std::to_string(length) + " at " + std::to_string(m_Position) +
                               " runs past the end of " + std::to_string(size) + " bytes");
    }
    entry.value = m_Bytes.subspan(valueStart, length);
    // Moves on only after every check, so a throw leaves the position at the bad entry.
    m_Position = valueStart + length;
    return true;
}
