/*
 * Turns a monster into the column values of its row, with defaults in place of absent optional
 * parts.
 */
#include "server/storage/MonsterColumns.h"

namespace server {

// The states {3, 1} and {7, 2} become "3,1,7,2"; reading takes the numbers in pairs again, so id
// must come before num.
std::string AbStatesToText(const std::vector<MonsterAbStateData>& states) {
    std::vector<int32_t> flat;
    for (const MonsterAbStateData& state : states) {
        flat.push_back(state.id);
        flat.push_back(state.num);
    }
    return FlatText::JoinInts(flat, ',');
}

// The order here must match the column lists of the statements that use it. With first = 2 the
// last index is 2 + 14 = 16, and the returned statement lets the caller bind what follows.
Statement& BindMonsterColumns(Statement& statement, int first, const MonsterData& monster) {
    const MonsterStateData state = monster.state_data.value_or(MonsterStateData{});
    return statement.Bind(first, monster.id_monster)
        .Bind(first + 1, monster.id_quality)
        .Bind(first + 2, monster.id_stage)
        .Bind(first + 3, monster.id_characteristic)
        .Bind(first + 4, monster.id_character)
        .Bind(first + 5, state.state)
        .Bind(first + 6, state.num)
        .Bind(first + 7, AbStatesToText(monster.listAbState))
        .Bind(first + 8, monster.level)
        .Bind(first + 9, monster.exp)
        .Bind(first + 10, monster.curHp)
        .Bind(first + 11, StatsToText(monster.attribute))
        .Bind(first + 12, StatsToText(monster.effort))
        .Bind(first + 13, FlatText::JoinInts(monster.listSkillId, '_'))
        .Bind(first + 14, monster.decReward.value_or(""));
}

} // namespace server
