/*
 * Pins down the UTF-8 helpers with tables of byte strings: strict decoding gives no result for
 * ill-formed input, while lenient decoding puts replacement characters in its place. The counting
 * and cutting functions must split text just as the lenient decoder does, and what Append writes
 * must be accepted by the strict one.
 */
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr char32_t R = Utf8::kReplacement;

} // namespace

// Each well-formed edge sits beside the ill-formed forms around it; strict gives nothing for those.
TEST(Utf8, StrictRefusesWhatLenientReplaces) {
    // No value at all, which differs from a decoded empty string: the empty input is well formed
    // and succeeds.
    const std::optional<std::u32string> refused;
    struct Case {
        const char* what;
        // In these literals a \x escape takes in every hex digit that follows, so the text after
        // one begins with a letter such as z. A letter a there would become part of the escape.
        std::string_view bytes;
        std::optional<std::u32string> strict;
        std::u32string lenient;
    };
    // A sequence cut short after a valid start gives one replacement: E5 90 z reads as R, z. Where
    // the second byte cannot follow the lead, each byte is replaced alone: E0 80 AF gives three,
    // because 80 after E0 would be overlong. After a cut, decoding resumes at the byte that did
    // not fit, so E4 B8 E4 B8 AD gives R and then the whole character 4E2D.
    const Case cases[] = {
        {"empty", "", U"", U""},
        {"every length", "a\xC3\xA9\xE5\x90\x8D\xF0\x9F\x98\x80", U"a\u00E9\u540D\U0001F600",
         U"a\u00E9\u540D\U0001F600"},
        {"U+007F and the two-byte ends", "\x7F\xC2\x80\xDF\xBF", U"\x7F\u0080\u07FF", U"\x7F\u0080\u07FF"},
        {"overlong slash", "\xC0\xAF", refused, {R, R}},
        {"overlong NUL", "\xC0\x80", refused, {R, R}},
        {"overlong U+007F", "\xC1\xBF", refused, {R, R}},
        {"smallest three-byte", "\xE0\xA0\x80", U"\u0800", U"\u0800"},
        {"overlong in three bytes", "\xE0\x80\xAF", refused, {R, R, R}},
        {"largest overlong in three bytes", "\xE0\x9F\xBF", refused, {R, R, R}},
        {"smallest four-byte", "\xF0\x90\x80\x80", U"\U00010000", U"\U00010000"},
        {"overlong in four bytes", "\xF0\x8F\xBF\xBF", refused, {R, R, R, R}},
        {"the ends around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000", U"\uD7FF\uE000"},
        {"first surrogate", "\xED\xA0\x80", refused, {R, R, R}},
        {"last surrogate", "\xED\xBF\xBF", refused, {R, R, R}},
        {"U+FFFD itself", "\xEF\xBF\xBD", U"\uFFFD", {R}},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", U"\U0010FFFF"},
        {"U+110000", "\xF4\x90\x80\x80", refused, {R, R, R, R}},
        {"lead beyond U+10FFFF", "\xF5\x80\x80\x80", refused, {R, R, R, R}},
        {"five-byte form", "\xF8\x88\x80\x80\x80", refused, {R, R, R, R, R}},
        {"bytes never in UTF-8", "\xFE\xFFz", refused, {R, R, U'z'}},
        {"lone continuation", "\x80", refused, {R}},
        {"continuations in a row", "\xBF\xBF", refused, {R, R}},
        {"continuation before text", "\x90z", refused, {R, U'z'}},
        {"continuation inside text", "a\x80z", refused, {U'a', R, U'z'}},
        {"cut at the end", "abc\xE4\xB8", refused, {U'a', U'b', U'c', R}},
        {"cut, alone", "\xE5\x90", refused, {R}},
        {"cut before text", "\xE5\x90z", refused, {R, U'z'}},
        {"four bytes cut", "\xF0\x9F\x98z", refused, {R, U'z'}},
        {"cut before a whole character", "\xE4\xB8\xE4\xB8\xAD", refused, {R, 0x4E2D}},
        {"two bytes cut before two", "\xC3\xC3\xA9", refused, {R, 0xE9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::DecodeStrict(c.bytes), c.strict) << c.what;
        EXPECT_EQ(Utf8::DecodeLenient(c.bytes), c.lenient) << c.what;
    }
}

TEST(Utf8, CharactersCountAsTheLenientReadingSplitsThem) {
    struct Case {
        std::string_view text;
        size_t length;
        std::string_view firstTwo;
        std::string_view withoutLast;
    };
    // A broken piece counts as one character but keeps its own bytes: E5 90 z has length 2, and
    // removing the last character leaves E5 90. Asking for two characters of a shorter text gives
    // all of it.
    const Case cases[] = {
        {"", 0, "", ""},
        {"a中😀", 3, "a中", "a中"},
        {"中", 1, "中", ""},
        {"a\x80z", 3, "a\x80", "a\x80"},
        {"\xE5\x90z", 2, "\xE5\x90z", "\xE5\x90"},
        {"abc\xE4\xB8", 4, "ab", "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Length(c.text), c.length) << c.text;
        EXPECT_EQ(Utf8::Prefix(c.text, 2), c.firstTwo) << c.text;
        std::string popped(c.text);
        // Removes the whole last character, so "abc" followed by E4 B8 loses both bytes. Empty
        // text stays empty.
        Utf8::PopBack(popped);
        EXPECT_EQ(popped, c.withoutLast) << c.text;
    }
}

// The edges of every length, and the private use area the font's stand-ins come from.
TEST(Utf8, AppendWritesTheShortestFormTheDecoderReadsBack) {
    struct Case {
        char32_t code;
        std::string_view bytes;
    };
    // The length grows from 7F to 80, from 7FF to 800 and from FFFF to 10000. For 80 the low six
    // bits are 0 and the rest is 2, which gives C2 80.
    const Case cases[] = {
        {0x24, "\x24"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x540D, "\xE5\x90\x8D"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        // Starting from existing text shows that Append adds to the string and does not replace
        // it.
        std::string text = "a";
        Utf8::Append(text, c.code);
        EXPECT_EQ(text, "a" + std::string(c.bytes)) << std::hex << static_cast<uint32_t>(c.code);
        EXPECT_EQ(Utf8::DecodeStrict(text), std::u32string({U'a', c.code}));
    }
}
