#include "server/game/WorldPlaces.h"

#include "server/game/RolePosition.h"

namespace server {

WorldPlaces::WorldPlaces(std::set<int> maps, std::map<int, std::string> transmitPositions)
    : m_Maps(std::move(maps)), m_Transmits(std::move(transmitPositions)) {}

WorldPlaces WorldPlaces::Default() {
    return WorldPlaces({1}, {{1, RolePosition::kBirth}});
}

std::string WorldPlaces::ReturnPosition(int transmitId) const {
    auto found = m_Transmits.find(transmitId);
    return found == m_Transmits.end() ? RolePosition::kBirth : found->second;
}

} // namespace server
