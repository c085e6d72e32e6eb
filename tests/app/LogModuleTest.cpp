/*
 * Checks how LogModule turns a battle into text and keeps lines in lists under integer keys.
 * Battle and Role build the records, and the tests compare the stored lines or what a CapturedLog
 * receives.
 */
#include "app/LogModule.h"
#include "base/Log.h"
#include "net/proto/ProtoRecords.h"

#include <gtest/gtest.h>

namespace {

// Type 2, state 1 and round 3 are fixed, which is where those numbers in the expected header come
// from. All roles go into a single team.
FightData Battle(int id_fight, std::vector<FightRoleData> roles) {
    FightData data;
    data.id_fight = id_fight;
    data.fightType = 2;
    data.curFightState = 1;
    data.curRound = 3;
    FightTeamData team;
    team.listFRData = std::move(roles);
    data.listTeamData.push_back(std::move(team));
    return data;
}

FightRoleData Role(std::string name, std::vector<std::pair<int, std::string>> monsters) {
    FightRoleData role;
    role.userName = std::move(name);
    for (auto& [id, text] : monsters) {
        FightMonsterData monster;
        monster.id_monsterSql = id;
        monster.fightMonsterData = text;
        role.listFMData.push_back(std::move(monster));
    }
    return role;
}

// A role without monsters still gets its name line, with nothing under it.
TEST(LogModule, TheBattleTextListsEveryRoleAndMonster) {
    FightData data = Battle(7, {Role("阿青", {{101, "1$2$3"}, {102, "4$5$6"}}), Role("野怪", {})});
    EXPECT_EQ(LogModule::FightDataText(data), "战场Id:7,战斗类型:2,当前状态:1,回合:3 \n"
                                              "阿青\n"
                                              "精灵id:101, fmData:1$2$3\n"
                                              "精灵id:102, fmData:4$5$6\n"
                                              "野怪\n");
}

// With true, battle 2 replaces battle 1; with false, battle 3 is added behind it, giving two
// entries. The fight list is the one under key 0.
TEST(LogModule, ClearingKeepsOnlyTheLatestBattle) {
    LogModule logs;
    logs.AddFightData(Battle(1, {}), true);
    logs.AddFightData(Battle(2, {}), true);
    const auto& fight = logs.dicLogString.at(static_cast<int>(MyLogType::fight));
    ASSERT_EQ(fight.size(), 1u);
    EXPECT_EQ(fight.front(), LogModule::FightDataText(Battle(2, {})));

    logs.AddFightData(Battle(3, {}), false);
    EXPECT_EQ(logs.dicLogString.at(0).size(), 2u);
}

// Neither a refused request nor a key without lines writes anything.
TEST(LogModule, ShowLogWritesTheLinesAtErrorLevelOnlyWhenAsked) {
    LogModule logs;
    logs.AddString(5, "first");
    logs.AddString(5, "second");
    CapturedLog log;
    logs.ShowLog(5, false);
    logs.ShowLog(9, true);
    EXPECT_TRUE(log.Lines().empty());
    logs.ShowLog(5, true);
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"first", "second"}));

    logs.ClearString(5);
    // Clearing an unknown key must not create it, whereas clearing key 5 keeps the key with an
    // empty list.
    logs.ClearString(6);
    EXPECT_TRUE(logs.dicLogString.at(5).empty());
    EXPECT_FALSE(logs.dicLogString.contains(6));
}

// A later module does not displace the first. When the tests share a process, this also needs
// earlier modules to have given up the instance on destruction.
TEST(LogModule, TheFirstModuleIsTheInstance) {
    LogModule first;
    LogModule second;
    EXPECT_EQ(LogModule::Instance(), &first);
}

} // namespace
