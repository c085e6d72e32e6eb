#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

// Number of code points (continuation bytes are not counted).
size_t Length(std::string_view text);
// The first count code points.
std::string_view Prefix(std::string_view text, size_t count);
// Drops the last code point, if any.
void PopBack(std::string& text);
// The code point starting at the byte `at`, which moves past it; a broken sequence reads as its
// first byte.
char32_t DecodeAt(std::string_view text, size_t& at);
std::u32string CodePoints(std::string_view text);

} // namespace engine::utf8
