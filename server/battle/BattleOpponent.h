#pragma once

#include "server/battle/BattleRoster.h"

#include "net/proto/ProtoRecords.h"

#include <vector>

// The choices of a role the server plays: the skill with the largest expected damage against the
// enemy on the field (the middle random factor, no critical hit), and the first waiting monster as
// the replacement of a fallen one.
class BattleOpponent {
public:
    static std::vector<MonsterChooseData> ChooseRound(BattleRoster& roster, BattleRole& role);
    static std::vector<MonsterChooseData> ChooseReplacements(BattleRoster& roster, BattleRole& role);

private:
    static int32_t BestSkill(BattleRoster& roster, const MonsterInfo& attacker, const MonsterInfo* enemy);
};
