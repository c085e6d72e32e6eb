/*
 * Turns a request for a wild, NPC or arena battle into a setup with the player on side 0 and a
 * server-played team on side 1. The start is checked against the tables or the role's records
 * first, and an empty optional means refusal. Nothing is written here: FightService::Start adds
 * the seed and the id afterwards. The order of the monsters in a side is the order of their team
 * places, so both player and opponent teams are sorted before use.
 */
#include "server/game/FightStarts.h"

#include "base/Log.h"
#include "config/JsonModule.h"
#include "server/game/ArenaTeam.h"
#include "server/game/FightStore.h"
#include "server/game/MonsterFactory.h"
#include "server/storage/RoleStore.h"
#include "state/Define.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace server {

namespace {

constexpr int32_t kWildStars = 1;

// "a_b_c|a_b_c|..." as rows of numbers; a piece that is not a number ends the list.
std::vector<std::vector<int32_t>> NumberRows(std::string_view text) {
    // "12_5_1|7_x_2|9_3_1" gives {12, 5, 1} and {7}: the x ends the whole list, and the row begun
    // before it stays, short. Callers therefore test a row's size before they index it.
    std::vector<std::vector<int32_t>> rows;
    while (!text.empty()) {
        const size_t bar = text.find('|');
        std::string_view entry = text.substr(0, bar);
        std::vector<int32_t>& row = rows.emplace_back();
        while (!entry.empty()) {
            const size_t underscore = entry.find('_');
            const std::string_view piece = entry.substr(0, underscore);
            int32_t value = 0;
            const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            // The end pointer must reach the end of the piece, or "5a" would pass as 5. An empty
            // piece, as in "5__1", is an error too.
            if (error != std::errc() || end != piece.data() + piece.size())
                return rows;
            row.push_back(value);
            entry = underscore == std::string_view::npos ? std::string_view() : entry.substr(underscore + 1);
        }
        text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
    }
    return rows;
}

// The place in the team (or the arena position) the monster's state carries.
int32_t TeamSlot(const MonsterData& monster) {
    const MonsterStateData state = monster.state_data.value_or(MonsterStateData{});
    return state.num;
}

} // namespace

// Species and level come from the client's request, so this test is what limits a role to monsters
// the tables offer. Both must match in the same entry: "12_5_30" allows species 12 at level 5 and
// not at 6. The third number must be there but is not compared.
bool FightStarts::SomeGroupOffers(int32_t species, int32_t level) const {
    return std::ranges::any_of(m_Tables.listMonsterGroupInfoJson, [&](const MonsterGroupInfoJsonItem& group) {
        return std::ranges::any_of(NumberRows(group.listMonsterData), [&](const std::vector<int32_t>& entry) {
            return entry.size() >= 3 && entry[0] == species && entry[1] == level;
        });
    });
}

std::map<int32_t, int32_t> FightStarts::Bag(int32_t roleId) {
    std::map<int32_t, int32_t> bag;
    // Stacks of one item are added up: stacks of 3 and 2 give a count of 5.
    for (const ItemStack& stack : m_Roles.LoadItemStacks(roleId))
        bag[stack.id] += stack.num;
    return bag;
}

std::optional<BattleRoleSetup> FightStarts::Player(int32_t roleId) {
    const std::optional<InfoData> info = m_Roles.LoadInfo(roleId);
    if (!info)
        return std::nullopt;
    BattleRoleSetup player;
    player.id_info = roleId;
    player.userName = info->userName.value_or("");
    player.items = Bag(roleId);
    for (MonsterData& monster : m_Roles.LoadMonsters(roleId)) {
        const MonsterStateData state = monster.state_data.value_or(MonsterStateData{});
        // Only monsters in the Fight state join, with the health they have now. If there are none,
        // the list is empty rather than the battle refused.
        if (state.state == static_cast<int32_t>(MonsterState::Fight))
            player.monsters.push_back(std::move(monster));
    }
    // Stable, so monsters with equal place numbers keep the order they were loaded in.
    std::ranges::stable_sort(player.monsters, {}, TeamSlot);
    return player;
}

BattleRoleSetup FightStarts::ServerSide(std::string userName, std::vector<MonsterData> monsters) const {
    BattleRoleSetup side;
    // The id -1 marks a side no role owns; the monsters made for it carry the same owner.
    side.id_info = -1;
    side.userName = std::move(userName);
    side.isServerControlled = true;
    side.monsters = std::move(monsters);
    return side;
}

// Monsters nobody owns have negative ids, so that they never meet a collection id in the battle.
MonsterData FightStarts::Generated(int32_t index, int32_t species, int32_t level, int32_t stars,
                                   MonsterRandomAttrType valuesRule) {
    MonsterData monster = MonsterFactory::Make(species, -1, level, stars, valuesRule);
    // Index 0 gives -1 and index 2 gives -3. Without the + 1 the first monster would get 0, which
    // is not negative.
    monster.id = -(index + 1);
    return monster;
}

std::optional<BattleSetup> FightStarts::Wild(int32_t roleId, int32_t species, int32_t level) {
    if (!SomeGroupOffers(species, level)) {
        Log::Info("wild battle of role " + std::to_string(roleId) + " refused: no group offers species " +
                  std::to_string(species) + " at level " + std::to_string(level));
        return std::nullopt;
    }
    std::optional<BattleRoleSetup> player = Player(roleId);
    if (!player)
        return std::nullopt;
    BattleSetup setup;
    setup.fightType = FightType::WildMonster;
    setup.sides[0].push_back(std::move(*player));
    setup.sides[1].push_back(
        ServerSide("", {Generated(0, species, level, kWildStars, MonsterRandomAttrType::Wild)}));
    return setup;
}

std::optional<BattleSetup> FightStarts::Npc(int32_t roleId, int32_t id_npc) {
    const NpcInfoJsonItem* npc = m_Tables.GetNpcInfoJsonItemById(id_npc);
    // The null test comes first, since an unknown id has no entry to read the type from.
    if (npc == nullptr || npc->type != static_cast<int32_t>(NpcType::Block_Npc)) {
        Log::Info("NPC battle of role " + std::to_string(roleId) + " refused: " + std::to_string(id_npc) +
                  " is no NPC block");
        return std::nullopt;
    }
    // A win adds the block to the role's list, so this is what stops a block from being fought
    // again after it.
    if (m_Store.HasClearedBlock(roleId, id_npc)) {
        Log::Info("NPC battle of role " + std::to_string(roleId) + " refused: block " +
                  std::to_string(id_npc) + " already cleared");
        return std::nullopt;
    }
    std::optional<BattleRoleSetup> player = Player(roleId);
    if (!player)
        return std::nullopt;
    std::vector<MonsterData> team;
    for (const std::vector<int32_t>& entry : NumberRows(npc->listMonsterInfo)) {
        // An entry holds species, level and stars; shorter ones are skipped. The index is the
        // team's size so far, not the entry's place in the text, so skipped entries leave no gap
        // in the ids.
        if (entry.size() >= 3)
            team.push_back(Generated(static_cast<int32_t>(team.size()), entry[0], entry[1], entry[2],
                                     MonsterRandomAttrType::Npc));
    }
    BattleSetup setup;
    setup.fightType = FightType::NpcBlock;
    setup.sides[0].push_back(std::move(*player));
    setup.sides[1].push_back(ServerSide("", std::move(team)));
    return setup;
}

std::optional<BattleRoleSetup> FightStarts::ArenaPlayer(int32_t roleId) {
    const std::optional<InfoData> info = m_Roles.LoadInfo(roleId);
    const std::optional<ArenaData> arena = m_Roles.LoadArena(roleId);
    if (!info || !arena)
        return std::nullopt;
    // Unlike Player, this takes the team from the arena row and ignores the monsters' own state.
    // The members are sorted by position before loading, because the battle receives only the
    // resulting order.
    std::vector<ArenaTeam::Member> members = ArenaTeam::Parse(arena->listMonster.value_or("")).Members();
    std::ranges::stable_sort(members, {}, &ArenaTeam::Member::position);
    BattleRoleSetup player;
    player.id_info = roleId;
    player.userName = info->userName.value_or("");
    player.items = Bag(roleId);
    for (const ArenaTeam::Member& member : members) {
        // A member whose monster is no longer in the collection is left out and the later ones
        // move up.
        if (std::optional<MonsterData> monster = m_Roles.LoadMonster(roleId, member.monsterId))
            player.monsters.push_back(std::move(*monster));
    }
    return player;
}

std::optional<BattleSetup> FightStarts::Arena(int32_t roleId, const ArenaOpponent& opponent) {
    std::optional<BattleRoleSetup> player = ArenaPlayer(roleId);
    if (!player)
        return std::nullopt;
    // The opponent is const, so the team is copied before it is sorted and renumbered.
    std::vector<MonsterData> team = opponent.team;
    std::ranges::stable_sort(team, {}, TeamSlot);
    for (size_t slot = 0; slot < team.size(); ++slot) {
        // The opponent's monsters may carry real ids and an owner. Both are replaced, so that they
        // cannot be taken for monsters of the player's collection. Numbering follows the sort: the
        // first in place gets -1, the second -2.
        team[slot].id = -static_cast<int32_t>(slot + 1);
        team[slot].id_info = -1;
    }
    BattleSetup setup;
    setup.fightType = FightType::Arena;
    setup.sides[0].push_back(std::move(*player));
    setup.sides[1].push_back(ServerSide(opponent.name, std::move(team)));
    return setup;
}

} // namespace server
