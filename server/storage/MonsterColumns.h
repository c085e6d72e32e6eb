#pragma once

#include "net/proto/ProtoRecords.h"
#include "server/storage/FlatText.h"
#include "server/storage/Statement.h"

#include <optional>
#include <string>
#include <vector>

namespace server {

// How a monster's record is kept in the save's monsters table, shared by every store that writes one.
std::string AbStatesToText(const std::vector<MonsterAbStateData>& states);

template <class Stats> std::string StatsToText(const std::optional<Stats>& stats) {
    Stats s = stats.value_or(Stats{});
    return FlatText::JoinInts({s.hp, s.att, s.def, s.satt, s.sdef, s.speed}, '_');
}

// Binds the fifteen columns id_monster … dec_reward, in that order, from index first on.
Statement& BindMonsterColumns(Statement& statement, int first, const MonsterData& monster);

} // namespace server
