/*
 * Turns bytes into hex text and back; both directions put the high four bits first, so Parse reads
 * back what Format writes.
 */
#include "WireHex.h"

#include <cctype>

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string WireHex::Format(std::span<const uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0xF];
    }
    return text;
}

std::optional<std::vector<uint8_t>> WireHex::Parse(std::string_view text) {
    std::vector<uint8_t> bytes;
    // Holds the first digit of a pair until its partner arrives; -1 means none is waiting. White
    // space leaves it alone, so "4 1" still gives 0x41.
    int high = -1;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            continue;
        }
        const int value = DigitValue(c);
        if (value < 0) {
            return std::nullopt;
        }
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<uint8_t>(high << 4 | value));
            high = -1;
        }
    }
    // A digit still waiting means an odd count: "abc" fails although 0xab was already stored.
    if (high >= 0) {
        return std::nullopt;
    }
    return bytes;
}
