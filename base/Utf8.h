#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The one UTF-8 decoder and encoder.
// Well-formed means the shortest form of a scalar value: no overlong form, no
// surrogate, nothing above U+10FFFF, no sequence cut short and no continuation byte on its own.
// An ill-formed piece is the longest run of bytes that could still have begun a well-formed
// character, at least one byte; the lenient reading turns each such piece into one U+FFFD, as
// Unicode recommends, so a cut sequence and the bytes after it are never merged.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    struct Character {
        char32_t code;
        size_t length;
        bool wellFormed;
    };

    // The character at the start of a non-empty text; U+FFFD for an ill-formed piece.
    static Character First(std::string_view text);

    // For text from the wire: every code point, or nothing when any piece is ill-formed.
    static std::optional<std::u32string> DecodeStrict(std::string_view text);
    // For drawing and measuring: each ill-formed piece reads as U+FFFD.
    static std::u32string DecodeLenient(std::string_view text);

    // Characters as the lenient reading counts them.
    static size_t Length(std::string_view text);
    // The first count characters.
    static std::string_view Prefix(std::string_view text, size_t count);
    // Drops the last character, if any.
    static void PopBack(std::string& text);
    // Writes a scalar value (no surrogate, at most U+10FFFF) in its shortest form.
    static void Append(std::string& text, char32_t code);
};
