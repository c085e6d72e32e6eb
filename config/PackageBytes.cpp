/*
 * Moves one offset through the buffer, and only when a read succeeds, so a failed read leaves the
 * position unchanged.
 */
#include "config/PackageBytes.h"

bool PackageBytes::ReadU32(uint32_t& value) {
    std::string_view bytes;
    if (!ReadBytes(4, bytes)) {
        return false;
    }
    value = 0;
    // Starts at the highest byte: 01 02 00 00 gives 0x0201, or 513, the order AppendU32 writes.
    for (int index = 3; index >= 0; --index) {
        value = (value << 8) | static_cast<unsigned char>(bytes[index]);
    }
    return true;
}

bool PackageBytes::ReadBytes(size_t count, std::string_view& bytes) {
    if (count > Remaining()) {
        return false;
    }
    bytes = m_Bytes.substr(m_Offset, count);
    m_Offset += count;
    return true;
}

void PackageBytes::AppendU32(std::string& out, uint32_t value) {
    for (int index = 0; index < 4; ++index) {
        out.push_back(static_cast<char>((value >> (8 * index)) & 0xFFu));
    }
}
