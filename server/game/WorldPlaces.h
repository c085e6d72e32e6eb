#pragma once

#include <map>
#include <set>
#include <string>

class JsonModule;

namespace server {

// The maps a role may stand on and the transmit points it may bind, with the place each point
// returns a role to; from the transmit table.
class WorldPlaces {
public:
    explicit WorldPlaces(const JsonModule& tables);

    bool IsKnownMap(int mapId) const { return m_Maps.contains(mapId); }
    bool HasTransmit(int transmitId) const { return m_Transmits.contains(transmitId); }
    // The position text of a transmit point, or the birth position for an unknown one.
    std::string ReturnPosition(int transmitId) const;

private:
    std::set<int> m_Maps;
    std::map<int, std::string> m_Transmits;
};

} // namespace server
