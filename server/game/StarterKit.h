#pragma once

#include "net/proto/ProtoRecords.h"
#include "server/game/StartingStock.h"
#include "server/storage/RoleStore.h"

#include <array>
#include <cstdint>
#include <string>

class JsonModule;

namespace server {

// What a new role starts with: the chosen starter in team slot 0, gold, a few seal cards and
// healing items from the item table, bound to transmit point 1 at the birth position; and the
// operator's starting stock on top, outside the team.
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

    // Throws when the stock does not fit a new role's monster or bag capacity.
    explicit StarterKit(const JsonModule& tables, StartingStock stock = {});

    static bool IsStarter(int32_t species);
    NewRole MakeRole(int32_t roleId, const std::string& name, int32_t species);

private:
    std::vector<ItemStack> KitItems() const;

    const JsonModule& m_Tables;
    StartingStock m_Stock;
    std::vector<ItemStack> m_Items; // the kit's and the stock's, stacked as the bag stacks them
};

} // namespace server
