#include "server/game/StarterKit.h"

#include "server/game/RolePosition.h"

#include <algorithm>

namespace server {

namespace {

constexpr int32_t kMonsterStateFight = 1;

} // namespace

bool StarterKit::IsStarter(int32_t species) {
    return std::ranges::find(kStarterSpecies, species) != kStarterSpecies.end();
}

NewRole StarterKit::MakeRole(int32_t roleId, const std::string& name, int32_t species) {
    NewRole role;
    role.id = roleId;
    role.name = name;
    role.position = RolePosition::kBirth;
    role.transmitId = kBirthTransmit;
    role.icon = species;
    role.gold = kStartingGold;
    role.diamond = kStartingDiamonds;
    role.monsters.push_back(MakeOwnedMonster(species, roleId, 0));
    return role;
}

MonsterData MakeOwnedMonster(int32_t species, int32_t roleId, int32_t teamSlot) {
    MonsterData monster;
    monster.id_monster = species;
    monster.id_info = roleId;
    monster.level = 1;
    MonsterStateData state;
    state.state = kMonsterStateFight;
    state.num = teamSlot;
    monster.state_data = state;
    monster.attribute = MonsterAttribute{};
    monster.effort = MonsterEffort{};
    return monster;
}

} // namespace server
