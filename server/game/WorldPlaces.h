#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

namespace server {

// The maps a role may stand on and the transmit points it may bind, with the place each point
// returns a role to.
class WorldPlaces {
public:
    WorldPlaces(std::set<int> maps, std::map<int, std::string> transmitPositions);
    // Map 1 with transmit point 1 at the birth position: the world before the tables are loaded.
    static WorldPlaces Default();

    bool IsKnownMap(int mapId) const { return m_Maps.contains(mapId); }
    bool HasTransmit(int transmitId) const { return m_Transmits.contains(transmitId); }
    // The position text of a transmit point, or the birth position for an unknown one.
    std::string ReturnPosition(int transmitId) const;

private:
    std::set<int> m_Maps;
    std::map<int, std::string> m_Transmits;
};

} // namespace server
