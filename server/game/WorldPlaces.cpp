/*
 * Fills a set of maps and a table of transmit positions once, in the constructor; later lookups
 * only read them.
 */
#include "server/game/WorldPlaces.h"

#include "config/JsonModule.h"
#include "server/game/RolePosition.h"

namespace server {

WorldPlaces::WorldPlaces(const JsonModule& tables) {
    // The birth map goes in first, so it is known even with an empty transmit table.
    m_Maps.insert(RolePosition::Parse(RolePosition::kBirth)->mapId);
    for (const TransmitInfoJsonItem& row : tables.listTransmitInfoJson) {
        std::string position = std::to_string(row.id_map) + "_" + row.pos;
        if (!RolePosition::Parse(position))
            continue;
        m_Maps.insert(row.id_map);
        // For a repeated id, emplace keeps the first row's position.
        m_Transmits.emplace(row.id, position);
    }
}

std::string WorldPlaces::ReturnPosition(int transmitId) const {
    auto found = m_Transmits.find(transmitId);
    return found == m_Transmits.end() ? RolePosition::kBirth : found->second;
}

} // namespace server
