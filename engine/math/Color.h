/*
 * Holds a colour as four float channels, opaque white by default, with conversion to and from hex
 * text.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;

    // "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    // Writes eight upper-case digits, alpha included, even when opaque.
    std::string ToHex() const;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

} // namespace engine
