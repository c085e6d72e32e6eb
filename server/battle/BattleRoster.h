#pragma once

#include "server/battle/BattleRole.h"
#include "server/battle/BattleSetup.h"
#include "server/battle/BattleSkillRows.h"
#include "server/battle/FightMonsterTextCache.h"

#include "state/FightMonsterInfo.h"

#include "net/proto/ProtoRecords.h"

#include <array>
#include <cstdint>
#include <vector>

// Both sides of a battle: their roles, each with its fighting monsters. Side 0 is Team_1 on the
// positive stand (field position 1), side 1 is Team_2 on the negative stand (-1).
class BattleRoster {
public:
    struct Entry {
        BattleRole* role = nullptr;
        FightMonsterInfo* fm = nullptr;
        explicit operator bool() const { return fm != nullptr; }
    };

    explicit BattleRoster(const JsonModule& tables) : m_Skills(tables) {}

    // False (and logged) when a side has no role, no living monster, or two monsters share an id.
    bool Build(const BattleSetup& setup, bool restoreFully);

    std::array<std::vector<BattleRole>, 2>& Sides() { return m_Sides; }
    const std::array<std::vector<BattleRole>, 2>& Sides() const { return m_Sides; }
    BattleRole* FindRole(int32_t id_info);
    const BattleRole* FindRole(int32_t id_info) const;
    Entry FindMonster(int32_t id_monsterSql);
    // The first monster on the field, in record order, for which `test` is true; none if none is.
    // Walks the field in place, without making a list: it is asked many times a round.
    template <class Test> Entry FindOnField(Test test);
    template <class Visit> void ForEachOnField(Visit visit) {
        FindOnField([&visit](const Entry& entry) {
            visit(entry);
            return false;
        });
    }
    // The monster standing on a field position, fallen or not.
    Entry AtFightPos(int32_t id_fightPos);
    static int32_t StandOf(int32_t side) { return side == 0 ? 1 : -1; }
    static int32_t OtherSide(int32_t side) { return 1 - side; }
    // Whether every monster of every role of the side has fallen or left the battle.
    bool IsSideOut(int32_t side) const;
    // A role's first waiting living monster in list order.
    static FightMonsterInfo* NextCanFight(BattleRole& role);

    FightData GetFightData(int32_t id_fight, FightType fightType, FightState state, int32_t curRound) const;
    // The skill table's row of the skill, or none (logged by the table).
    const SkillInfoJsonItem* SkillRow(int32_t id) { return m_Skills.Find(id); }

private:
    void AddRole(int32_t side, const BattleRoleSetup& setup, bool restoreFully);

    std::array<std::vector<BattleRole>, 2> m_Sides;
    BattleSkillRows m_Skills;
    // Filled by the pictures; a cache of what they write, so it changes nothing a caller can see.
    mutable FightMonsterTextCache m_Texts;
};

template <class Test> BattleRoster::Entry BattleRoster::FindOnField(Test test) {
    for (auto& side : m_Sides) {
        for (BattleRole& role : side) {
            for (auto& fm : role.info->listFightingFMInfo) {
                if (fm->id_fightPos == 0)
                    continue;
                const Entry entry{&role, fm.get()};
                if (test(entry))
                    return entry;
            }
        }
    }
    return {};
}
