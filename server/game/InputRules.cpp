#include "server/game/InputRules.h"

#include <cstdint>
#include <optional>

namespace server {

namespace {

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Decodes one UTF-8 character at `at`, moving past it; nothing for a malformed or overlong form.
std::optional<char32_t> DecodeOne(std::string_view text, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(at);
    size_t length = lead < 0x80             ? 1
                    : (lead & 0xE0) == 0xC0 ? 2
                    : (lead & 0xF0) == 0xE0 ? 3
                    : (lead & 0xF8) == 0xF0 ? 4
                                            : 0;
    if (length == 0 || at + length > text.size())
        return std::nullopt;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    at += length;
    return value;
}

int Width(char32_t c) {
    if (c >= 0x4E00 && c <= 0x9FA5)
        return 2;
    return c < 0x100 ? 1 : 0;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

} // namespace

bool InputRules::IsValidAccountName(std::string_view text) {
    if (text.empty() || text.size() > kMaxAccountLength)
        return false;
    for (char c : text)
        if (!IsAsciiLetterOrDigit(c))
            return false;
    return true;
}

bool InputRules::IsValidRoleName(std::string_view text) {
    size_t characters = 0;
    int width = 0;
    bool blank = true;
    for (size_t at = 0; at < text.size();) {
        std::optional<char32_t> c = DecodeOne(text, at);
        if (!c || IsControl(*c) || ++characters > kMaxRoleNameCharacters)
            return false;
        width += Width(*c);
        blank = blank && (*c == U' ' || *c == U'\u3000');
    }
    return characters > 0 && !blank && width <= kMaxRoleNameWidth;
}

} // namespace server
