#pragma once

#include "net/ProtoRecords.h"
#include "server/storage/RoleStore.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace server {

// What a new role starts with.
struct StarterKit {
    static constexpr std::array<int32_t, 3> kStarterSpecies = {21, 27, 30};
    static constexpr int32_t kStartingGold = 1000;
    static constexpr int32_t kStartingDiamonds = 0;
    static constexpr int32_t kBirthTransmit = 1;

    static bool IsStarter(int32_t species);
    // The chosen starter in team slot 0, the starting gold and items, the birth position.
    static NewRole MakeRole(int32_t roleId, const std::string& name, int32_t species);
};

// The monster a role receives, as a save record (the server fills in its id). Species stats are
// not read yet: the monster carries its species, level 1 and zeroed attribute and effort records.
MonsterData MakeOwnedMonster(int32_t species, int32_t roleId, int32_t teamSlot);

} // namespace server
