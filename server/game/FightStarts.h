#pragma once

#include "server/battle/BattleSetup.h"
#include "server/game/BattleService.h"
#include "state/Define.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class JsonModule;

namespace server {

class FightStore;
class RoleStore;

// Builds the setup of each kind of battle a role may start, or refuses (and logs) one it may not.
class FightStarts {
public:
    FightStarts(const JsonModule& tables, RoleStore& roles, FightStore& store)
        : m_Tables(tables), m_Roles(roles), m_Store(store) {}

    // Only for a species and level that some wild monster group offers.
    std::optional<BattleSetup> Wild(int32_t roleId, int32_t species, int32_t level);
    // Only for an NPC block the role has not cleared.
    std::optional<BattleSetup> Npc(int32_t roleId, int32_t id_npc);
    // The role's arena team against the opponent the arena service matched, which the server plays.
    std::optional<BattleSetup> Arena(int32_t roleId, const ArenaOpponent& opponent);

private:
    bool SomeGroupOffers(int32_t species, int32_t level) const;
    // Item id to the count the role owns.
    std::map<int32_t, int32_t> Bag(int32_t roleId);
    std::optional<BattleRoleSetup> Player(int32_t roleId);
    std::optional<BattleRoleSetup> ArenaPlayer(int32_t roleId);
    BattleRoleSetup ServerSide(std::string userName, std::vector<MonsterData> monsters) const;
    static MonsterData Generated(int32_t index, int32_t species, int32_t level, int32_t stars,
                                 MonsterRandomAttrType valuesRule);

    const JsonModule& m_Tables;
    RoleStore& m_Roles;
    FightStore& m_Store;
};

} // namespace server
