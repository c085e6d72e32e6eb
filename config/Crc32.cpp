/*
 * Computes a CRC-32 with lookup tables built at compile time. Of folds whole eight-byte blocks
 * through all eight tables, then takes the last zero to seven bytes singly through table 0, with
 * one running value carried across both loops.
 */
#include "config/Crc32.h"

#include <array>
#include <cstddef>

namespace {

using Tables = std::array<std::array<uint32_t, 256>, 8>;

// Table k advances the checksum over a byte followed by k zero bytes, so eight bytes are folded
// in with eight independent lookups (slicing by eight) instead of eight dependent ones.
constexpr Tables MakeTables() {
    Tables tables{};
    for (uint32_t index = 0; index < 256; ++index) {
        uint32_t value = index;
        for (int bit = 0; bit < 8; ++bit) {
            // The polynomial is xored in only when the bit shifted out is 1; eight rounds account
            // for one whole byte.
            value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        }
        tables[0][index] = value;
    }
    for (size_t slice = 1; slice < tables.size(); ++slice) {
        for (uint32_t index = 0; index < 256; ++index) {
            const uint32_t previous = tables[slice - 1][index];
            tables[slice][index] = (previous >> 8) ^ tables[0][previous & 0xFFu];
        }
    }
    return tables;
}

constexpr Tables kTables = MakeTables();

// Assembling the value from single bytes gives the same result on every host byte order and needs
// no alignment.
uint32_t LoadLittleEndian32(const unsigned char* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

} // namespace

uint32_t Crc32::Of(std::string_view bytes) {
    // Starting from all ones makes leading zero bytes count. Empty input skips both loops and
    // returns 0.
    uint32_t crc = 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t left = bytes.size();
    for (; left >= 8; left -= 8, p += 8) {
        // The running value is 32 bits wide, so it mixes with the first four bytes only. The first
        // byte has seven more behind it and uses table 7; the last uses table 0.
        const uint32_t low = LoadLittleEndian32(p) ^ crc;
        const uint32_t high = LoadLittleEndian32(p + 4);
        crc = kTables[7][low & 0xFFu] ^ kTables[6][(low >> 8) & 0xFFu] ^ kTables[5][(low >> 16) & 0xFFu] ^
              kTables[4][low >> 24] ^ kTables[3][high & 0xFFu] ^ kTables[2][(high >> 8) & 0xFFu] ^
              kTables[1][(high >> 16) & 0xFFu] ^ kTables[0][high >> 24];
    }
    for (; left > 0; --left, ++p) {
        crc = kTables[0][(crc ^ *p) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}
