#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// A role's place as the client writes it: the map id, '_', then three ','-separated coordinates,
// for example "1_61,10,65".
struct RolePosition {
    static constexpr size_t kMaxTextLength = 64;
    static constexpr const char* kBirth = "1_61,10,65";

    int mapId = 0;
    float x = 0, y = 0, z = 0;

    // Nothing for any text that is not exactly that form with finite numbers.
    static std::optional<RolePosition> Parse(std::string_view text);
};

} // namespace server
