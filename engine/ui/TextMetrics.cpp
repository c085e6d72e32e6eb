/*
 * Measures text with the installed function or, when there is none, with a fixed width per
 * character.
 */
#include "engine/ui/TextMetrics.h"

#include "base/Utf8.h"

namespace engine {

namespace {

TextMetrics::Measure& Installed() {
    // A function-local static is built on first use, so a measure can be installed even during
    // static initialisation.
    static TextMetrics::Measure measure;
    return measure;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

} // namespace

float TextMetrics::FixedWidth(std::string_view utf8, float size) {
    float width = 0;
    // At size 20, two narrow characters take 20, as much as one wide one.
    for (char32_t c : Utf8::DecodeLenient(utf8))
        width += IsWide(c) ? size : size / 2;
    return width;
}

float TextMetrics::Width(std::string_view utf8, float size) {
    return Installed() ? Installed()(utf8, size) : FixedWidth(utf8, size);
}

void TextMetrics::SetMeasure(Measure measure) {
    Installed() = std::move(measure);
}

} // namespace engine
