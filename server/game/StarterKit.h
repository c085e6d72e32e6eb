#pragma once

#include "net/proto/ProtoRecords.h"
#include "server/storage/RoleStore.h"

#include <array>
#include <cstdint>
#include <string>

class JsonModule;

namespace server {

// What a new role starts with: the chosen starter in team slot 0, gold, a few seal cards and
// healing items from the item table, bound to transmit point 1 at the birth position.
class StarterKit {
public:
    static constexpr std::array<int32_t, 3> kStarterSpecies = {21, 27, 30};
    static constexpr int32_t kStartingGold = 1000;
    static constexpr int32_t kStartingSealCards = 10;
    static constexpr int32_t kStartingHealingItems = 5;
    static constexpr int32_t kBirthTransmit = 1;
    // The level and stars of the sample the player chose from on the creation screen.
    static constexpr int32_t kStarterLevel = 5;
    static constexpr int32_t kStarterStars = 4;

    explicit StarterKit(const JsonModule& tables) : m_Tables(tables) {}

    static bool IsStarter(int32_t species);
    NewRole MakeRole(int32_t roleId, const std::string& name, int32_t species);

private:
    const JsonModule& m_Tables;
};

} // namespace server
