#include "engine/ui/TextMetrics.h"

#include <cstdint>

namespace engine {

namespace {

TextMetrics::Measure& Installed() {
    static TextMetrics::Measure measure;
    return measure;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

// The code point starting at the byte; a broken sequence reads as a narrow character.
char32_t Decode(std::string_view text, size_t& at) {
    auto byte = static_cast<std::uint8_t>(text[at++]);
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (static_cast<std::uint8_t>(text[at]) & 0xC0) != 0x80)
            return byte;
        code = (code << 6) | (static_cast<std::uint8_t>(text[at++]) & 0x3F);
    }
    return code;
}

} // namespace

float TextMetrics::FixedWidth(std::string_view utf8, float size) {
    float width = 0;
    for (size_t at = 0; at < utf8.size();)
        width += IsWide(Decode(utf8, at)) ? size : size / 2;
    return width;
}

float TextMetrics::Width(std::string_view utf8, float size) {
    return Installed() ? Installed()(utf8, size) : FixedWidth(utf8, size);
}

void TextMetrics::SetMeasure(Measure measure) {
    Installed() = std::move(measure);
}

} // namespace engine
