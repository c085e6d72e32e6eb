#pragma once

#include <cstdint>

// How long the names a player types may be. The client cuts its fields to these as they are typed;
// the server refuses anything longer, since nothing from the wire is trusted.
struct NameRules {
    // Accounts and passwords are ASCII letters and digits, so bytes, characters and width agree.
    static constexpr int32_t kMaxAccountLength = 14;
    // The client cuts a role name at this width (TextWidth) and keeps the character that crosses it,
    // so a name one wider still comes from an honest client.
    static constexpr int32_t kMaxRoleNameWidth = 14;
    static constexpr int32_t kMaxSentRoleNameWidth = kMaxRoleNameWidth + 1;
    static constexpr int32_t kMaxRoleNameCharacters = 14;
};
