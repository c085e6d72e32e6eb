/*
 * Helpers for writing expected payloads as spaced hex text and joining byte sequences.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bytes written as hex for readable expectations: "07 00 65 00".
inline std::vector<uint8_t> HexBytes(std::string_view hex) {
    std::vector<uint8_t> bytes;
    std::string digits;
    for (const char c : hex) {
        if (c != ' ') {
            digits += c;
        }
        // Two digits make one byte, wherever the spaces fall; a single digit left at the end is
        // dropped.
        if (digits.size() == 2) {
            bytes.push_back(static_cast<uint8_t>(std::stoi(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return bytes;
}

inline std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
