/*
 * Reads and writes UTF-8 one character at a time. First does all the decoding, and the other
 * readers advance by the length it reports, so they agree on where each character ends. That
 * length is at least 1, which is what ends their loops.
 */
#include "base/Utf8.h"

#include <cstdint>

namespace {

struct Lead {
    size_t length;
    char32_t bits;
    // The range the second byte must fall in; it is narrower than a plain continuation byte after
    // the leads that could otherwise spell an overlong form, a surrogate or more than U+10FFFF.
    uint8_t secondLow;
    uint8_t secondHigh;
};

// Gives nothing for 0x80 to 0xC1 and above 0xF4, which can't begin a well-formed character; First
// handles ASCII before calling.
std::optional<Lead> LeadOf(uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF)
        return Lead{2, byte & 0x1Fu, 0x80, 0xBF};
    // E0 9F BF would spell U+07FF, which fits two bytes, and ED A0 80 the surrogate U+D800.
    if (byte >= 0xE0 && byte <= 0xEF)
        return Lead{3, byte & 0x0Fu, byte == 0xE0 ? uint8_t{0xA0} : uint8_t{0x80},
                    byte == 0xED ? uint8_t{0x9F} : uint8_t{0xBF}};
    // F0 needs 90 or more to reach U+10000; F4 8F BF BF is U+10FFFF.
    if (byte >= 0xF0 && byte <= 0xF4)
        return Lead{4, byte & 0x07u, byte == 0xF0 ? uint8_t{0x90} : uint8_t{0x80},
                    byte == 0xF4 ? uint8_t{0x8F} : uint8_t{0xBF}};
    return std::nullopt;
}

Utf8::Character IllFormed(size_t length) {
    return {Utf8::kReplacement, length, false};
}

} // namespace

Utf8::Character Utf8::First(std::string_view text) {
    const auto byte = [text](size_t i) { return static_cast<uint8_t>(text[i]); };
    if (byte(0) < 0x80)
        return {byte(0), 1, true};
    const std::optional<Lead> lead = LeadOf(byte(0));
    if (!lead)
        return IllFormed(1);
    char32_t code = lead->bits;
    uint8_t low = lead->secondLow;
    uint8_t high = lead->secondHigh;
    for (size_t i = 1; i < lead->length; ++i) {
        // The offending byte is left for the next call: E2 82 41 gives a bad piece of length 2,
        // then "A".
        if (i >= text.size() || byte(i) < low || byte(i) > high)
            return IllFormed(i);
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(i) & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return {code, lead->length, true};
}

std::optional<std::u32string> Utf8::DecodeStrict(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) {
        const Character c = First(text);
        if (!c.wellFormed)
            return std::nullopt;
        codes.push_back(c.code);
        text.remove_prefix(c.length);
    }
    return codes;
}

std::u32string Utf8::DecodeLenient(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) {
        const Character c = First(text);
        codes.push_back(c.code);
        text.remove_prefix(c.length);
    }
    return codes;
}

size_t Utf8::Length(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += First(text.substr(at)).length)
        ++count;
    return count;
}

// The result views the caller's text, which must outlive it; a count beyond the end gives the
// whole text.
std::string_view Utf8::Prefix(std::string_view text, size_t count) {
    size_t at = 0;
    for (size_t seen = 0; seen < count && at < text.size(); ++seen)
        at += First(text.substr(at)).length;
    return text.substr(0, at);
}

// Walks from the front, since only First's steps tell where the last piece begins; an empty text
// stays empty.
void Utf8::PopBack(std::string& text) {
    size_t last = 0;
    for (size_t at = 0; at < text.size(); at += First(std::string_view(text).substr(at)).length)
        last = at;
    text.resize(last);
}

void Utf8::Append(std::string& text, char32_t code) {
    const auto put = [&text](char32_t byte) { text += static_cast<char>(byte); };
    if (code < 0x80) {
        put(code);
        return;
    }
    if (code < 0x800) {
        put(0xC0 | code >> 6);
    } else if (code < 0x10000) {
        put(0xE0 | code >> 12);
        put(0x80 | (code >> 6 & 0x3F));
    } else {
        put(0xF0 | code >> 18);
        put(0x80 | (code >> 12 & 0x3F));
        put(0x80 | (code >> 6 & 0x3F));
    }
    // Every longer form ends with the lowest six bits, so U+20AC becomes E2 82 AC.
    put(0x80 | (code & 0x3F));
}
