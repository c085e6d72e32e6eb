#pragma once

#include "server/battle/BattleRoster.h"

#include "state/Define.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class JsonModule;
class MonsterInfo;
struct SkillInfoJsonItem;

// Whether a role's choices may stand. A list is taken whole or refused whole; a refusal names the
// first choice at fault.
class BattleChoiceRules {
public:
    static constexpr int32_t kSkillFirst = 10001;
    static constexpr int32_t kSkillLast = 20000;
    static constexpr int32_t kItemFirst = 20001;
    static constexpr int32_t kItemLast = 30000;

    BattleChoiceRules(BattleRoster& roster, FightType fightType, const JsonModule& tables)
        : m_Roster(roster), m_FightType(fightType), m_Tables(tables) {}

    // "" when the list holds exactly one valid choice for each living monster of the role on the field.
    std::string CheckRound(BattleRole& role, const std::vector<MonsterChooseData>& list) const;
    // "" when the list names a waiting living monster of the role for each of its fallen monsters on
    // the field that can be replaced, and nothing else.
    std::string CheckReplacements(BattleRole& role, const std::vector<MonsterChooseData>& list) const;

    static bool CanCatch(FightType fightType) { return fightType == FightType::WildMonster; }
    static bool CanEscape(FightType fightType) { return fightType == FightType::WildMonster; }
    static bool IsSkillCode(int32_t code) { return code >= kSkillFirst && code <= kSkillLast; }
    static bool IsItemCode(int32_t code) { return code >= kItemFirst && code <= kItemLast; }
    static bool IsEnemyDirected(int32_t targetType);
    // Whether the skill may be used: a slot holds it with uses left, or no slot has uses left and the
    // skill is the fallback skill, which every monster keeps.
    static bool CanUseSkill(const MonsterInfo& monster, int32_t skillId);
    static bool ParseWhole(std::string_view text, int32_t& value);

private:
    using Spent = std::map<int32_t, int32_t>;
    std::string CheckOne(BattleRole& role, const BattleRoster::Entry& chooser,
                         const MonsterChooseData& choice, Spent& spent, std::vector<int32_t>& incoming) const;
    std::string CheckSkill(const BattleRoster::Entry& chooser, const MonsterChooseData& choice) const;
    std::string CheckCatch(BattleRole& role, const BattleRoster::Entry& chooser, const std::string& info,
                           Spent& spent) const;
    std::string CheckSwitch(BattleRole& role, const std::string& info, std::vector<int32_t>& incoming) const;
    std::string CheckItem(BattleRole& role, const MonsterChooseData& choice, Spent& spent) const;
    int32_t EnemyStand(const BattleRoster::Entry& chooser) const;

    BattleRoster& m_Roster;
    FightType m_FightType;
    const JsonModule& m_Tables;
};
