#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// The arena team text: "monsterId_position|monsterId_position...", positions 0 to 5.
class ArenaTeam {
public:
    struct Member {
        int32_t monsterId = 0;
        int32_t position = 0;
    };

    // Entries that are not two numbers are skipped.
    static ArenaTeam Parse(const std::string& text);
    bool Holds(int32_t monsterId) const;
    const std::vector<Member>& Members() const { return m_Members; }

private:
    std::vector<Member> m_Members;
};

} // namespace server
