#pragma once

#include "net/ProtoRecords.h"
#include "server/storage/RoleStore.h"

#include <array>
#include <cstdint>
#include <random>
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

    StarterKit(const JsonModule& tables, std::mt19937& random) : m_Tables(tables), m_Random(random) {}

    static bool IsStarter(int32_t species);
    NewRole MakeRole(int32_t roleId, const std::string& name, int32_t species);
    // A monster of the species as the save keeps it (the save assigns its id). Its stats follow
    // from the species row on the client; curHp -1 stands for full hit points.
    MonsterData MakeMonster(int32_t species, int32_t roleId, int32_t level, int32_t stars, int32_t teamSlot);

private:
    MonsterAttribute DrawIndividualValues();
    std::vector<int32_t> SkillsUpToLevel(int32_t species, int32_t level) const;
    int32_t DrawCharacter();
    int32_t Draw(int32_t min, int32_t max); // min <= n < max

    const JsonModule& m_Tables;
    std::mt19937& m_Random;
};

} // namespace server
