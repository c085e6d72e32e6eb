#pragma once

#include <string_view>

namespace server {

// What the server accepts in the texts a player types. Checked here even though the client checks
// too: nothing from the wire is trusted.
class InputRules {
public:
    static constexpr size_t kMaxAccountLength = 14;
    static constexpr size_t kMaxRoleNameCharacters = 14;
    // The client's cut keeps the character that crosses its width limit of 14, so 15 can arrive.
    static constexpr int kMaxRoleNameWidth = 15;

    // 1 to 14 ASCII letters and digits; passwords follow the same rule.
    static bool IsValidAccountName(std::string_view text);
    static bool IsValidPassword(std::string_view text) { return IsValidAccountName(text); }
    // Valid UTF-8 without control characters, not blank, at most 14 characters and width 15
    // (ideographs U+4E00 to U+9FA5 count 2, others below U+0100 count 1).
    static bool IsValidRoleName(std::string_view text);
};

} // namespace server
