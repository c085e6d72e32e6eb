/*
 * Checks account names byte by byte and role names by decoded code point, so the length limit
 * counts bytes for the former and characters for the latter.
 */
#include "server/game/InputRules.h"

#include "base/Utf8.h"
#include "state/NameRules.h"
#include "state/TextWidth.h"

#include <algorithm>
#include <optional>
#include <string>

namespace server {

namespace {

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Covers the C0 and C1 ranges, DEL, and the Unicode line and paragraph separators.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\u3000';
}

} // namespace

bool InputRules::IsValidAccountName(std::string_view text) {
    if (text.empty() || text.size() > static_cast<size_t>(NameRules::kMaxAccountLength))
        return false;
    return std::all_of(text.begin(), text.end(), IsAsciiLetterOrDigit);
}

bool InputRules::IsValidRoleName(std::string_view text) {
    const std::optional<std::u32string> name = Utf8::DecodeStrict(text);
    if (!name || name->empty() || name->size() > static_cast<size_t>(NameRules::kMaxRoleNameCharacters))
        return false;
    // Blanks are accepted within a name; only a name made up wholly of them is refused.
    return std::none_of(name->begin(), name->end(), IsControl) &&
           !std::all_of(name->begin(), name->end(), IsBlank) &&
           TextWidth::Of(*name) <= NameRules::kMaxSentRoleNameWidth;
}

} // namespace server
