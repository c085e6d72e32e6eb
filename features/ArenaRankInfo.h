#pragma once

#include <cstdint>
#include <string>

// One row of the arena ranking. Its text form is "id_info_level_id_icon_name_score"; a role name
// may hold underscores, so the three numbers are read from the front and the score from the back.
class ArenaRankInfo {
public:
    static constexpr size_t kStringParts = 5;

    int32_t id_info = -1;
    // Not part of the row text.
    int32_t id_arena = -1;
    int32_t level = 0;
    int32_t id_icon = 0;
    std::string name;
    int32_t score = 0;

    void Init(int32_t idInfo, int32_t newLevel, int32_t idIcon, const std::string& newName, int32_t newScore);
    // A row of fewer than five parts is logged and leaves the row as it was.
    void Init(const std::string& data);
    std::string GetStringData() const;
};
