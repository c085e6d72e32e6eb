#pragma once

#include <string_view>

namespace server {

// What the server accepts in the texts a player types, to the limits in NameRules. Checked here even
// though the client checks too: nothing from the wire is trusted.
class InputRules {
public:
    // 1 to 14 ASCII letters and digits; passwords follow the same rule.
    static bool IsValidAccountName(std::string_view text);
    static bool IsValidPassword(std::string_view text) { return IsValidAccountName(text); }
    // Well-formed UTF-8 without control characters, not blank, at most 14 characters and width 15
    // (TextWidth).
    static bool IsValidRoleName(std::string_view text);
};

} // namespace server
