/*
 * Turns the stored arena team text into a list of members and answers whether a monster is among
 * them.
 */
#include "server/game/ArenaTeam.h"

#include "server/storage/FlatText.h"

#include <algorithm>
#include <sstream>

namespace server {

ArenaTeam ArenaTeam::Parse(const std::string& text) {
    ArenaTeam team;
    std::istringstream entries(text);
    std::string entry;
    // A bad entry costs only itself: "12_0|7|9_3" gives monster 12 at position 0 and 9 at 3, as
    // the lone 7 is not a pair.
    while (std::getline(entries, entry, '|')) {
        std::vector<int32_t> numbers;
        try {
            numbers = FlatText::SplitInts(entry, '_');
        } catch (const std::exception&) {
            continue;
        }
        if (numbers.size() == 2)
            team.m_Members.push_back({numbers[0], numbers[1]});
    }
    return team;
}

bool ArenaTeam::Holds(int32_t monsterId) const {
    return std::ranges::any_of(m_Members, [monsterId](const Member& m) { return m.monsterId == monsterId; });
}

} // namespace server
