#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the server accepts in the texts a player types, to the limits in NameRules. The client checks
// before sending, to say why a name cannot be had; the server checks again, since nothing from the
// wire is trusted.
class InputRules {
public:
    // 1 to 14 ASCII letters and digits; passwords follow the same rule. Account names are compared
    // without regard to case (AccountStore).
    static bool IsValidAccountName(std::string_view text);
    static bool IsValidPassword(std::string_view text) { return IsValidAccountName(text); }
    // The name in normal form (NFC), when that is well-formed UTF-8 of 1 to 14 characters and width
    // at most 15 (TextWidth) with nothing that hides or deceives: no control, format, invisible,
    // private-use, unassigned or non-character code point, no space at either end, and not only
    // combining marks. Names stored before these rules stay as they are.
    static std::optional<std::string> NormalizedRoleName(std::string_view text);
    static bool IsValidRoleName(std::string_view text) { return NormalizedRoleName(text).has_value(); }
};
