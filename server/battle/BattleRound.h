#pragma once

#include "server/battle/BattleRandom.h"
#include "server/battle/BattleRoster.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class JsonModule;
struct SkillInfoJsonItem;

// How a resolved round left the battle.
struct RoundOutcome {
    std::vector<std::string> records;
    BattleRole* escaper = nullptr;
    BattleRole* catcher = nullptr;
    FightMonsterInfo* caught = nullptr;
};

// Resolves one round from the choices every role holds: runs away, switches, items and catches
// before skills, each group by speed (faster first, ties by a draw); then the abnormal states that
// take hit points at the end of a round. The round stops as soon as the battle is decided.
class BattleRound {
public:
    BattleRound(BattleRoster& roster, const JsonModule& tables, BattleRandom& random)
        : m_Roster(roster), m_Tables(tables), m_Random(random) {}

    RoundOutcome Resolve();
    bool IsDecided() const;

private:
    struct Action {
        BattleRole* role = nullptr;
        FightMonsterInfo* actor = nullptr;
        // One of the role's choices, which stay as they are while the round is resolved.
        const MonsterChooseData* choice = nullptr;
        int32_t group = 0;
        float speed = 0;
        int32_t tiebreak = 0;
    };

    std::vector<Action> Order();
    void Play(const Action& action);
    void PlaySkill(const Action& action);
    void PlayCatch(const Action& action);
    void PlaySwitch(const Action& action);
    void PlayItem(const Action& action);
    void PlayRunAway(const Action& action);
    // Sleep, ice, confusion and numbness before a skill; false when they cost the monster its turn.
    bool MayUseSkill(FightMonsterInfo& actor);
    void InflictState(FightMonsterInfo& target, const SkillInfoJsonItem& skill, int32_t& stateId,
                      int32_t& number);
    void EndOfRound();
    void Record(std::string record) { m_Outcome.records.push_back(std::move(record)); }

    BattleRoster& m_Roster;
    const JsonModule& m_Tables;
    BattleRandom& m_Random;
    RoundOutcome m_Outcome;
};
