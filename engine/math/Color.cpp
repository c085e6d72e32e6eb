/*
 * Converts colours between hex text and float channels, dividing by 255 on the way in and rounding
 * on the way out.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int ToByte(float channel) {
    // Clamps before scaling, so the result stays in 0 to 255; 0.5 becomes 127.5 and rounds to 128,
    // written 80.
    return static_cast<int>(std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255));
}

} // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9))
        return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Runs three times for 7 characters, leaving alpha at 1, and four times for 9.
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        int high = HexDigit(hex[1 + i * 2]);
        int low = HexDigit(hex[2 + i * 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    return text;
}

} // namespace engine
