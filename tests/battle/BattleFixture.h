/*
 * Turns short rows of numbers into the battle records that the roster code parses. Each Entry
 * becomes one monster's text, a list of entries becomes a role, and two role lists become a battle
 * whose id, type, state and round are fixed, so tests vary only the monsters.
 */
#pragma once

#include "state/StateTables.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// Battle records built from the state tests' tables: species 1001 with skill 10001.
class BattleFixture : public StateTables {
protected:
    struct Entry {
        int32_t id;
        int32_t owner;
        int32_t team;
        int32_t pos;
        int32_t fightPos;
        bool positive;
        // Last and defaulted, so a row of six values gives a monster with 12 hp, and a seventh
        // value of 0 makes it a fallen one.
        int32_t hp = 12;
    };

    static FightMonsterData Monster(const Entry& e) {
        FightMonsterData record;
        record.id_monsterSql = e.id;
        // The slot is written twice, before $$ and after the team. For {11, 5, 0, 0, 1, true} the
        // tail after the skills reads #0#0#1#True#-1#.
        record.fightMonsterData = std::to_string(e.id) + "$1001$" + std::to_string(e.owner) + "$1$1$1$1$1_" +
                                  std::to_string(e.pos) + "$$1$5$19$" + std::to_string(e.hp) +
                                  "$11$9$10$10$10$10001_-1_-1_-1#" + std::to_string(e.team) + "#" +
                                  std::to_string(e.pos) + "#" + std::to_string(e.fightPos) + "#" +
                                  (e.positive ? "True" : "False") + "#-1#";
        return record;
    }

    static FightRoleData Role(const std::string& name, const std::vector<Entry>& entries) {
        FightRoleData role;
        role.userName = name;
        for (const Entry& e : entries)
            role.listFMData.push_back(Monster(e));
        return role;
    }

    static FightData Battle(std::vector<FightRoleData> first, std::vector<FightRoleData> second) {
        FightData data;
        data.id_fight = 7;
        data.fightType = 1;
        data.curFightState = 1;
        data.curRound = 3;
        FightTeamData a;
        a.listFRData = std::move(first);
        FightTeamData b;
        b.listFRData = std::move(second);
        data.listTeamData = {std::move(a), std::move(b)};
        return data;
    }
};
