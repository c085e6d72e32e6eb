/*
 * Works on UTF-8 text through its byte pattern: a byte of the form 10xxxxxx continues a code
 * point, and any other byte starts one. Counting and trimming look only at that pattern, while
 * decoding also takes the sequence length from the first byte.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace engine::utf8 {

namespace {

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

size_t Length(std::string_view text) {
    size_t count = 0;
    for (char byte : text)
        if (!IsContinuation(byte))
            ++count;
    return count;
}

std::string_view Prefix(std::string_view text, size_t count) {
    size_t seen = 0;
    // The start of the code point after the wanted ones marks the cut: for "aéb" and a count of 2,
    // starts lie at bytes 0, 1 and 3, so three bytes are returned.
    for (size_t i = 0; i < text.size(); ++i)
        if (!IsContinuation(text[i]) && seen++ == count)
            return text.substr(0, i);
    return text;
}

void PopBack(std::string& text) {
    while (!text.empty() && IsContinuation(text.back()))
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

char32_t DecodeAt(std::string_view text, size_t& at) {
    auto byte = static_cast<std::uint8_t>(text[at++]);
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    // Strips the length marker from the first byte: a two-byte sequence keeps its low five bits, a
    // three-byte one four, a four-byte one three.
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || !IsContinuation(text[at]))
            return byte;
        code = (code << 6) | (static_cast<std::uint8_t>(text[at++]) & 0x3F);
    }
    return code;
}

std::u32string CodePoints(std::string_view text) {
    std::u32string points;
    for (size_t at = 0; at < text.size();)
        points.push_back(DecodeAt(text, at));
    return points;
}

} // namespace engine::utf8
