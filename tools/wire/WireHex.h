#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class WireHex {
public:
    // Lowercase, no separators.
    static std::string Format(std::span<const uint8_t> bytes);
    // Either case; white space is skipped. Empty on a stray character or an odd digit count.
    static std::optional<std::vector<uint8_t>> Parse(std::string_view text);
};
