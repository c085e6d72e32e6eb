#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Little-endian cursor over a byte buffer; every read checks the bytes that remain.
class PackageBytes {
public:
    explicit PackageBytes(std::string_view bytes) : m_Bytes(bytes) {}

    bool ReadU32(uint32_t& value);
    bool ReadBytes(size_t count, std::string_view& bytes);
    size_t Remaining() const { return m_Bytes.size() - m_Offset; }

    static void AppendU32(std::string& out, uint32_t value);

private:
    std::string_view m_Bytes;
    size_t m_Offset = 0;
};
