/*
 * Plays whole battles against the engine and checks the messages, the records and the final
 * result. Most tests go through BattleDriver, so each accepted step also proves that the earlier
 * records explain the new picture. A round runs from Choose to FinishRound, whose answer gives the
 * next state: 1 for another choice, 4 when a fallen monster must be replaced through Replace and
 * FinishSwitch. A battle that ends adds its finish message to the reply to the last choice. Chance
 * comes from the seed in the setup, so tests about odds run over a range of seeds.
 */
#include "BattleDriver.h"
#include "BattleTables.h"

#include "server/battle/BattleRewards.h"

#include "base/Log.h"
#include "net/proto/NetUtilcs.h"
#include "state/MonsterInfo.h"

#include <algorithm>

namespace {

using P = ProtoDefine;

class BattleFlowTest : public BattleTables {
protected:
    using Policy = std::function<std::vector<MonsterChooseData>(const BattleDriver&)>;

    // Plays to the end; every round must bring exactly the messages the client expects.
    static BattleReply PlayToEnd(BattleDriver& driver, const Policy& choose, int32_t maxRounds = 60) {
        // One pass is a full round: choose, end the playback, and replace the fallen if asked to.
        // The bound keeps a battle that does not end from hanging the test.
        for (int32_t round = 0; round < maxRounds; ++round) {
            BattleReply reply = driver.Choose(choose(driver));
            // The last reply also carries the finish message, so it is returned before the check
            // for exactly two messages.
            if (driver.engine.IsFinished())
                return reply;
            EXPECT_EQ(Ids(reply), (std::vector{P::ChooseFinish_S2C, P::RoundInfo_S2C}));
            const int32_t next = At<RoundFinish_S2C>(driver.FinishRound(), 0).toFightState;
            if (next == static_cast<int32_t>(FightState::ChooseSwitchMonster)) {
                std::vector<MonsterChooseData> replacements;
                ClientPicture now(driver.engine.GetFightData());
                FightMonsterInfo* fallen = now.AtPos(1);
                // When just the server's monster fell, the list stays empty and Replace is sent
                // all the same, because the server's next monster comes in with the reply to it.
                if (fallen->monsterInfo->IsDie()) {
                    for (auto& fm : fallen->monsterInfo->roleInfo->listFightingFMInfo) {
                        if (fm->IsWaitToFight()) {
                            replacements.push_back(
                                Choice(fallen->monsterInfo->id, 1, std::to_string(fm->monsterInfo->id)));
                            break;
                        }
                    }
                }
                EXPECT_EQ(Ids(driver.Replace(replacements)),
                          (std::vector{P::ChooseFMFinish_S2C, P::SwitchInfo_S2C}));
                EXPECT_EQ(At<SwitchFinish_S2C>(driver.FinishSwitch(), 0).toFightState, 1);
            } else {
                EXPECT_EQ(next, static_cast<int32_t>(FightState::Choose));
            }
        }
        ADD_FAILURE() << "the battle did not end";
        return {};
    }

    // The acting monster is looked up anew each round, since after a replacement another one holds
    // stand 1.
    static Policy Always(int32_t skill) {
        return [skill](const BattleDriver& driver) {
            ClientPicture now(driver.engine.GetFightData());
            return std::vector{Choice(now.AtPos(1)->monsterInfo->id, skill, "-1")};
        };
    }
};

TEST_F(BattleFlowTest, ABattleStartsInChooseWithTheHeadsOnOpposedStands) {
    struct Case {
        FightType fightType;
        P startId;
    };
    for (const Case c :
         {Case{FightType::WildMonster, P::BeginFightMonster_S2C},
          Case{FightType::NpcBlock, P::BeginFightNpc_S2C}, Case{FightType::Arena, P::BeginFightArena_S2C},
          Case{FightType::PlotLevel, P::BeginFightPlot_S2C}}) {
        BattleDriver driver(tables,
                            Setup(c.fightType,
                                  {Monster(101, kFire, {kTackle}, 0), Monster(102, kFire, {kTackle}, 12)},
                                  {Monster(-1, kPlain, {kTackle}), Monster(-2, kPlain, {kTackle})}));
        ASSERT_EQ(Ids(driver.begin), (std::vector{c.startId}));
        EXPECT_EQ(driver.engine.State(), FightState::Choose);
        const FightData picture = driver.engine.GetFightData();
        EXPECT_EQ(picture.curFightState, 1);
        EXPECT_EQ(picture.curRound, 1);
        ClientPicture client(picture);
        // A wild battle keeps the team as it is; the other kinds start restored, as the client restores them.
        const bool wild = c.fightType == FightType::WildMonster;
        // Stand 1 is the player's head, -1 the server's, and 0 means off the field. In the wild
        // battle 101 has 0 hit points, so 102 leads with its 12; in the others 101 is back at 40
        // and leads itself.
        EXPECT_EQ(client.Stands(),
                  (std::map<int32_t, int32_t>{{-2, 0}, {-1, -1}, {101, wild ? 0 : 1}, {102, wild ? 1 : 0}}));
        EXPECT_EQ(client.Hp().at(101), wild ? 0 : 40);
        EXPECT_TRUE(client.ById(101)->isPositive);
        EXPECT_FALSE(client.ById(-1)->isPositive);
        EXPECT_EQ(client.ById(-1)->team, Team::Team_2);
        if (c.fightType == FightType::WildMonster) {
            EXPECT_TRUE(*At<BeginFightMonster_S2C>(driver.begin, 0).fightData == picture);
        }
        if (c.fightType == FightType::NpcBlock) {
            const auto& start = At<BeginFightNpc_S2C>(driver.begin, 0);
            EXPECT_EQ(start.code, 1);
            EXPECT_EQ(start.id_fight, 42);
            EXPECT_EQ(start.id_fightType, 3);
            EXPECT_EQ(start.id_team, 0);
            // The monsters listed here are the opponent's, found under team index 1 in the
            // picture.
            EXPECT_EQ(start.listFMata, picture.listTeamData[1].listFRData[0].listFMData);
        }
        if (c.fightType == FightType::Arena) {
            const auto& start = At<BeginFightArena_S2C>(driver.begin, 0);
            EXPECT_EQ(start.name_mine, "Rin");
            EXPECT_EQ(start.name_enemy, "wild");
        }
    }
}

// A setup that cannot fight does not throw. Begin still answers with the start message of its
// kind, the engine counts as finished from then on, and a later choice gets code 0.
TEST_F(BattleFlowTest, ASetupThatCannotFightIsRefused) {
    BattleSetup noOpponent = Setup(FightType::Arena, {Monster(101, kFire, {kTackle})}, {});
    noOpponent.sides[1].clear();
    struct Case {
        const char* what;
        BattleSetup setup;
        P startId;
    };
    Case cases[] = {
        {"every monster fallen",
         Setup(FightType::WildMonster, {Monster(101, kFire, {kTackle}, 0)}, {Monster(-1, kPlain, {kTackle})}),
         P::BeginFightMonster_S2C},
        {"no opponent", std::move(noOpponent), P::BeginFightArena_S2C},
        {"two monsters with one id",
         Setup(FightType::NpcBlock, {Monster(101, kFire, {kTackle})}, {Monster(101, kPlain, {kTackle})}),
         P::BeginFightNpc_S2C},
    };
    for (Case& c : cases) {
        // The capture has to exist before the driver, whose constructor calls Begin and so causes
        // the error entry. A fresh one for each case keeps the count at one.
        CapturedLog log;
        BattleDriver driver(tables, std::move(c.setup));
        ASSERT_EQ(Ids(driver.begin), (std::vector{c.startId})) << c.what;
        EXPECT_TRUE(driver.engine.IsFinished()) << c.what;
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << c.what;
        EXPECT_EQ(At<ChooseFinish_S2C>(driver.Choose({Choice(101, kTackle, "-1")}), 0).code, 0) << c.what;
    }
    // The loop compares just the id of the start message; here it is opened to show code 0 and no
    // picture.
    BattleDriver wild(tables, Setup(FightType::WildMonster, {Monster(101, kFire, {kTackle}, 0)},
                                    {Monster(-1, kPlain, {kTackle})}));
    EXPECT_EQ(At<BeginFightMonster_S2C>(wild.begin, 0).code, 0);
    EXPECT_FALSE(At<BeginFightMonster_S2C>(wild.begin, 0).fightData.has_value());
}

TEST_F(BattleFlowTest, SwitchesItemsAndCatchesGoBeforeSkillsAndTheFasterActsFirst) {
    struct Case {
        const char* what;
        int32_t mySpecies;
        int32_t enemySpecies;
        MonsterChooseData choice;
        bool mineFirst;
    };
    const Case cases[] = {
        {"faster skill", kSwift, kPlain, Choice(101, kTackle, "-1"), true},
        {"slower skill", kPlain, kSwift, Choice(101, kTackle, "-1"), false},
        {"slower switch", kPlain, kSwift, Choice(101, 1, "102"), true},
        {"slower item", kPlain, kSwift, Choice(101, kPotion, "101"), true},
        {"slower catch", kPlain, kSwift, Choice(101, 0, "-1_" + std::to_string(kWeakCard)), true},
    };
    for (const Case& c : cases) {
        BattleDriver driver(tables,
                            Setup(FightType::WildMonster,
                                  {Monster(101, c.mySpecies, {kTackle}, 20), Monster(102, kPlain, {kTackle})},
                                  {Monster(-1, c.enemySpecies, {kTackle})}, {{kPotion, 1}, {kWeakCard, 1}}));
        const auto records = At<RoundInfo_S2C>(driver.Choose({c.choice}), 1).listRoundData;
        // The weak card must miss for this count to hold, as a catch ends the round after one
        // record.
        ASSERT_EQ(records.size(), 2u) << c.what;
        // A record opens with the id of the monster that acts. For the slower switch it begins
        // with "101|", so starts_with gives false, which equals !true.
        EXPECT_EQ(records[0].starts_with("-1|"), !c.mineFirst) << c.what << ": " << records[0];
    }
}

TEST_F(BattleFlowTest, AWonBattleGivesExperienceLevelsWithinTheCapAndGold) {
    MonsterData mine = Monster(101, kFire, {kEmberBite});
    mine.exp = 1300;
    BattleSetup setup = Setup(FightType::WildMonster, {mine, Monster(102, kFire, {kEmberBite})},
                              {Monster(-1, kPlain, {kTackle})});
    setup.winRewards = {"20001_2"};
    BattleDriver driver(tables, std::move(setup));
    const BattleReply last = PlayToEnd(driver, Always(kEmberBite));
    ASSERT_EQ(Ids(last), (std::vector{P::ChooseFinish_S2C, P::RoundInfo_S2C, P::FightFinish_S2C}));
    const auto& finish = At<FightFinish_S2C>(last, 2);
    EXPECT_EQ(finish.finishType, static_cast<int32_t>(FinishType::win_three));
    EXPECT_EQ(finish.exp_role, 50);
    EXPECT_EQ(finish.listReward, (std::vector<std::string>{"1_100", "20001_2"}));
    const BattleRoleResult& result = driver.engine.Result().roles.at(0);
    ASSERT_EQ(result.monsters.size(), 2u);
    // 210 experience for a level-10 one-star enemy: 1300 + 210 passes 1331, and level 11 is the cap.
    EXPECT_EQ(result.monsters[0].expGained, 210);
    EXPECT_EQ(result.monsters[0].levelBefore, 10);
    EXPECT_EQ(result.monsters[0].level, 11);
    // 1300 + 210 = 1510, and the 1331 spent on level 11 leaves 179.
    EXPECT_EQ(result.monsters[0].exp, 179);
    EXPECT_EQ(result.monsters[1].expGained, 0) << "never on the field";
    // The result handed on after the battle must agree with what the client works out from the
    // records.
    EXPECT_EQ(result.monsters[0].curHp, driver.ClientHp().at(101));
    EXPECT_EQ(At<RoundFinish_S2C>(driver.FinishRound(), 0).code, 0);
}

// Reaching level n costs n cubed, and exp holds what is left after paying for it. At the cap exp
// stops one short of the next cube, so it cannot pay for a level that is not allowed.
TEST_F(BattleFlowTest, ExperienceStopsAtTheStarGradesHighestLevel) {
    struct Case {
        int32_t level;
        int32_t exp;
        int32_t gained;
        int32_t cap;
        int32_t level_after;
        int32_t exp_after;
    };
    const Case cases[] = {
        {10, 0, 100, 11, 10, 100},      // 1331 needed
        {10, 1300, 100, 11, 11, 69},    // one level up, below the next 1728
        {10, 1300, 5000, 11, 11, 1727}, // at the cap one short of the next level
        {1, 0, 8 + 27 + 64, 30, 4, 0},  // several levels at once
        {5, 10, 1000, 5, 5, 215},       // already at the cap
    };
    // Third case: 1300 + 5000 = 6300, less 1331 is 4969 at level 11, which is the cap, so it is
    // cut to 1728 - 1 = 1727. The fifth starts at its cap: 10 + 1000 = 1010 is cut to 216 - 1 =
    // 215.
    for (const Case& c : cases) {
        MonsterInfo monster;
        monster.level = c.level;
        monster.exp = c.exp;
        BattleRewards::AddExp(monster, c.gained, c.cap);
        EXPECT_EQ(monster.level, c.level_after) << c.level << " + " << c.gained;
        EXPECT_EQ(monster.exp, c.exp_after) << c.level << " + " << c.gained;
    }
}

// Both of the player's monsters must fall, which leads PlayToEnd through its replacement step
// after the first one.
TEST_F(BattleFlowTest, ALostBattleAfterAReplacementEndsWithLose) {
    BattleSetup setup =
        Setup(FightType::WildMonster,
              {Monster(101, kPlain, {kTackle}, -1, 3), Monster(102, kPlain, {kTackle}, -1, 3)},
              {Monster(-1, kFire, {kEmberBite}, -1, 10, 2)});
    // Rewards are set so that the empty list below shows them withheld and not merely absent.
    setup.winRewards = {"20001_2"};
    BattleDriver driver(tables, std::move(setup));
    const BattleReply last = PlayToEnd(driver, Always(kTackle));
    ASSERT_EQ(Ids(last), (std::vector{P::ChooseFinish_S2C, P::RoundInfo_S2C, P::FightFinish_S2C}));
    const auto& finish = At<FightFinish_S2C>(last, 2);
    EXPECT_EQ(finish.finishType, static_cast<int32_t>(FinishType::Lose));
    EXPECT_EQ(finish.exp_role, 0);
    EXPECT_TRUE(finish.listReward.empty());
    // 101 left the field earlier, yet its entry stays in the picture at 0.
    EXPECT_EQ(driver.ClientHp().at(101), 0);
    EXPECT_EQ(driver.ClientHp().at(102), 0);
}

TEST_F(BattleFlowTest, OneFallenMonsterIsReplacedOnItsStand) {
    // 101 falls to the first hit, 102 is the one valid replacement, and 103 is already down.
    BattleDriver driver(tables, Setup(FightType::WildMonster,
                                      {Monster(101, kPlain, {kTackle}, 1), Monster(102, kWater, {kTackle}),
                                       Monster(103, kPlain, {kTackle}, 0)},
                                      {Monster(-1, kFire, {kEmberBite})}));
    driver.Choose({Choice(101, kTackle, "-1")});
    EXPECT_EQ(driver.ClientHp().at(101), 0);
    EXPECT_EQ(At<RoundFinish_S2C>(driver.FinishRound(), 0).toFightState, 4);
    // Refused in turn: no choice at all, a replacement with 0 hit points, the opponent's monster,
    // and a choice made for 102, which is not the one that fell. A refusal must leave the phase
    // open, or the valid choice after the loop would fail too.
    for (const auto& refused : {std::vector<MonsterChooseData>{},
                                {Choice(101, 1, "103")},
                                {Choice(101, 1, "-1")},
                                {Choice(102, 1, "101")}})
        EXPECT_EQ(Ids(driver.Replace(refused)), (std::vector{P::ChooseFMFinish_S2C})) << "refused";
    const BattleReply reply = driver.Replace({Choice(101, 1, "102")});
    ASSERT_EQ(Ids(reply), (std::vector{P::ChooseFMFinish_S2C, P::SwitchInfo_S2C}));
    EXPECT_EQ(At<SwitchInfo_S2C>(reply, 1).listSwitchData, (std::vector<std::string>{"101|1|102"}));
    // The picture sent with a switch shows the field before it, and the records then make the
    // change. That is why 101 is still on stand 1 here and on 0 after FinishSwitch.
    EXPECT_EQ(ClientPicture(*At<SwitchInfo_S2C>(reply, 1).fightData).Stands().at(101), 1)
        << "the fallen keeps its stand";
    const auto next = At<SwitchFinish_S2C>(driver.FinishSwitch(), 0);
    EXPECT_EQ(next.toFightState, 1);
    EXPECT_EQ(driver.engine.CurRound(), 2);
    ClientPicture now(driver.engine.GetFightData());
    EXPECT_EQ(now.Stands(), (std::map<int32_t, int32_t>{{-1, -1}, {101, 0}, {102, 1}, {103, 0}}));
    EXPECT_EQ(Ids(driver.Choose({Choice(102, kTackle, "-1")})).size(), 2u);
}

TEST_F(BattleFlowTest, MonstersFallenOnBothSidesAreAllReplaced) {
    // Both heads have 1 hit point. 101 acts first and fells -1, then its own state takes its last
    // point, so both stands need a replacement in the same phase.
    MonsterData poisoned = Monster(101, kSwift, {kTackle}, 1);
    poisoned.listAbState.emplace_back();
    poisoned.listAbState.back().id = 1;
    poisoned.listAbState.back().num = 1;
    BattleDriver driver(tables, Setup(FightType::WildMonster, {poisoned, Monster(102, kPlain, {kTackle})},
                                      {Monster(-1, kPlain, {kTackle}, 1), Monster(-2, kPlain, {kTackle})}));
    const auto records = At<RoundInfo_S2C>(driver.Choose({Choice(101, kTackle, "-1")}), 1).listRoundData;
    // No record starts with -1, because it fell before its turn.
    EXPECT_EQ(records, (std::vector<std::string>{"101|10002|-1_0_1_0,0", "101|11|1,1"}));
    EXPECT_EQ(At<RoundFinish_S2C>(driver.FinishRound(), 0).toFightState, 4);
    // The player names a replacement for its own monster, and the engine adds the server's after
    // it.
    const BattleReply reply = driver.Replace({Choice(101, 1, "102")});
    ASSERT_EQ(Ids(reply), (std::vector{P::ChooseFMFinish_S2C, P::SwitchInfo_S2C}));
    EXPECT_EQ(At<SwitchInfo_S2C>(reply, 1).listSwitchData,
              (std::vector<std::string>{"101|1|102", "-1|1|-2"}));
    EXPECT_EQ(At<SwitchFinish_S2C>(driver.FinishSwitch(), 0).toFightState, 1);
    ClientPicture now(driver.engine.GetFightData());
    EXPECT_EQ(now.Stands(), (std::map<int32_t, int32_t>{{-2, -1}, {-1, 0}, {101, 0}, {102, 1}}));
}

TEST_F(BattleFlowTest, TheServerPlaysItsStrongestSkillAndItsFirstWaitingMonster) {
    for (const int32_t target : {kPlain, kGhost}) {
        BattleDriver driver(tables, Setup(FightType::WildMonster, {Monster(101, target, {kFocus})},
                                          {Monster(-1, kFire, {kTackle, kSleepDust, kEmberBite})}));
        const auto records = At<RoundInfo_S2C>(driver.Choose({Choice(101, kFocus, "")}), 1).listRoundData;
        // The search does not depend on whether the player's own move comes before or after. The
        // target behind the second bar is given as stand 1, not as id 101.
        EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const std::string& r) {
            return r.starts_with("-1|10001|1_");
        })) << ::testing::PrintToString(records);
    }
    // -2 has 0 hit points, so the first waiting monster fit to fight is -3.
    BattleDriver driver(tables, Setup(FightType::WildMonster, {Monster(101, kSwift, {kTackle})},
                                      {Monster(-1, kPlain, {kFocus}, 1), Monster(-2, kPlain, {kFocus}, 0),
                                       Monster(-3, kPlain, {kFocus})}));
    driver.Choose({Choice(101, kTackle, "-1")});
    ASSERT_EQ(At<RoundFinish_S2C>(driver.FinishRound(), 0).toFightState, 4);
    // An empty list is accepted here, unlike in the test where 101 fell, because the player has no
    // fallen monster to replace.
    const BattleReply reply = driver.Replace({});
    ASSERT_EQ(Ids(reply), (std::vector{P::ChooseFMFinish_S2C, P::SwitchInfo_S2C}));
    EXPECT_EQ(At<SwitchInfo_S2C>(reply, 1).listSwitchData, (std::vector<std::string>{"-1|1|-3"}));
}

TEST_F(BattleFlowTest, EscapesSucceedOrFailByTheSeed) {
    int32_t escaped = 0;
    int32_t failed = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Only the seed changes between the runs, so a different outcome has to come from the
        // engine's random numbers.
        BattleDriver driver(tables, Setup(FightType::WildMonster, {Monster(101, kPlain, {kTackle})},
                                          {Monster(-1, kSwift, {kTackle})}, {}, seed));
        const BattleReply reply = driver.Choose({Choice(101, 3, "")});
        const auto& records = At<RoundInfo_S2C>(reply, 1).listRoundData;
        if (records.at(0) == "101|3|1") {
            ++escaped;
            EXPECT_EQ(records.size(), 1u) << "nothing happens after a successful escape";
            ASSERT_EQ(Ids(reply), (std::vector{P::ChooseFinish_S2C, P::RoundInfo_S2C, P::FightFinish_S2C}));
            EXPECT_EQ(At<FightFinish_S2C>(reply, 2).finishType, static_cast<int32_t>(FinishType::finish));
            EXPECT_TRUE(At<FightFinish_S2C>(reply, 2).listReward.empty());
        } else {
            ++failed;
            EXPECT_EQ(records.at(0), "101|3|0");
            EXPECT_EQ(Ids(reply), (std::vector{P::ChooseFinish_S2C, P::RoundInfo_S2C}));
            EXPECT_EQ(At<RoundFinish_S2C>(driver.FinishRound(), 0).toFightState, 1);
        }
    }
    // Without both counts, one of the branches above might not have run at all.
    EXPECT_GT(escaped, 0);
    EXPECT_GT(failed, 0);
}

TEST_F(BattleFlowTest, ABattleEscapedAfterFailedAttempts) {
    // Looks for a seed whose battle has at least two failed tries before the escape, and stops at
    // the first that fits. The driver checks each round against the next picture, so the damage
    // taken between the tries is covered as well.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        BattleDriver driver(tables, Setup(FightType::WildMonster, {Monster(101, kPlain, {kTackle})},
                                          {Monster(-1, kSwift, {kPoisonSting})}, {}, seed));
        int32_t failed = 0;
        BattleReply last;
        while (!driver.engine.IsFinished() && failed < 20) {
            last = driver.Choose({Choice(101, 3, "")});
            if (driver.engine.IsFinished())
                break;
            ++failed;
            EXPECT_EQ(At<RoundFinish_S2C>(driver.FinishRound(), 0).toFightState, 1);
        }
        if (failed < 2)
            continue;
        ASSERT_EQ(Ids(last), (std::vector{P::ChooseFinish_S2C, P::RoundInfo_S2C, P::FightFinish_S2C}));
        if (At<RoundInfo_S2C>(last, 1).listRoundData.at(0) != "101|3|1")
            continue; // fell to poison before getting away
        EXPECT_EQ(At<FightFinish_S2C>(last, 2).finishType, static_cast<int32_t>(FinishType::finish));
        EXPECT_EQ(driver.engine.Result().roles.at(0).finishType, FinishType::finish);
        EXPECT_LT(driver.ClientHp().at(101), 40) << "the failed attempts cost hit points";
        return;
    }
    FAIL() << "no seed escaped after two failed attempts";
}

TEST_F(BattleFlowTest, ACaughtMonsterEndsTheBattleAndJoinsTheCatcher) {
    BattleDriver driver(tables, Setup(FightType::WildMonster, {Monster(101, kPlain, {kTackle})},
                                      {Monster(-1, kWater, {kTackle})}, {{kMasterCard, 2}}));
    // The info of a throw joins the target and the card with an underscore.
    const BattleReply reply = driver.Choose({Choice(101, 0, "-1_" + std::to_string(kMasterCard))});
    ASSERT_EQ(Ids(reply), (std::vector{P::ChooseFinish_S2C, P::RoundInfo_S2C, P::FightFinish_S2C,
                                       P::FightCatchMonster_S2C}));
    // The last figure of the record is the outcome, 1 for caught; a miss ends in 0.
    EXPECT_EQ(At<RoundInfo_S2C>(reply, 1).listRoundData, (std::vector<std::string>{"101|0|-1_1"}));
    EXPECT_EQ(At<FightFinish_S2C>(reply, 2).finishType, static_cast<int32_t>(FinishType::catchMonster));
    // The message and the result name the same new id, 9001, in place of the wild monster's -1.
    EXPECT_EQ(At<FightCatchMonster_S2C>(reply, 3).id_monsterSql, 9001);
    EXPECT_EQ(reply[3].id_info, BattleDriver::kPlayer);
    const BattleResult& result = driver.engine.Result();
    ASSERT_TRUE(result.caughtMonster);
    EXPECT_EQ(result.caughtMonster->id, 9001);
    EXPECT_EQ(result.caughtMonster->id_info, BattleDriver::kPlayer);
    EXPECT_EQ(result.caughtMonster->id_monster, kWater);
    // One of two cards was thrown: the result counts those spent, not those left.
    EXPECT_EQ(result.roles.at(0).usedItems, (std::map<int32_t, int32_t>{{kMasterCard, 1}}));
}

TEST_F(BattleFlowTest, ASealCardThatFailsIsSpentAndTheBattleGoesOn) {
    BattleDriver driver(tables, Setup(FightType::WildMonster, {Monster(101, kPlain, {kTackle})},
                                      {Monster(-1, kWater, {kTackle})}, {{kWeakCard, 1}}));
    const MonsterChooseData throwCard = Choice(101, 0, "-1_" + std::to_string(kWeakCard));
    const BattleReply reply = driver.Choose({throwCard});
    ASSERT_EQ(Ids(reply), (std::vector{P::ChooseFinish_S2C, P::RoundInfo_S2C}));
    EXPECT_EQ(At<RoundInfo_S2C>(reply, 1).listRoundData.at(0), "101|0|-1_0");
    // The round has to be ended first, or the second throw could be refused for its timing and not
    // for the missing card.
    driver.FinishRound();
    EXPECT_EQ(At<ChooseFinish_S2C>(driver.Choose({throwCard}), 0).code, 0) << "the only card is gone";
}

TEST_F(BattleFlowTest, ACatchIsLikelierTheFewerHitPointsTheTargetHasLeft) {
    // Counts the catches over the same 30 seeds for a given number of hit points, with -1 for
    // full. A catch is told by the four messages of its reply; a miss brings two.
    const auto catches = [&](int32_t targetHp) {
        int32_t caught = 0;
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            BattleDriver driver(tables,
                                Setup(FightType::WildMonster, {Monster(101, kPlain, {kTackle})},
                                      {Monster(-1, kGhost, {kFocus}, targetHp)}, {{kPlainCard, 1}}, seed));
            caught += driver.Choose({Choice(101, 0, "-1_" + std::to_string(kPlainCard))}).size() == 4 ? 1 : 0;
        }
        return caught;
    };
    const int32_t atFull = catches(-1);
    const int32_t atOne = catches(1);
    // The count at full hit points must lie strictly between 0 and 30. At 30 there would be no
    // room for a higher count at 1 hit point, and at 0 the card would show no chance to compare
    // with.
    EXPECT_GT(atFull, 0);
    EXPECT_LT(atFull, 30);
    EXPECT_GT(atOne, atFull);
}

TEST_F(BattleFlowTest, AHealingItemRestoresItsValueAndIsSpent) {
    // The opponent's kFocus must cost 101 nothing, since ClientHp gives the state after the whole
    // round.
    BattleDriver driver(tables, Setup(FightType::WildMonster, {Monster(101, kPlain, {kTackle}, 5)},
                                      {Monster(-1, kGhost, {kFocus})}, {{kPotion, 1}}));
    const BattleReply reply = driver.Choose({Choice(101, kPotion, "101")});
    EXPECT_EQ(At<RoundInfo_S2C>(reply, 1).listRoundData.at(0), "101|20001|101");
    EXPECT_EQ(driver.ClientHp().at(101), 35) << "5 + 30, the value cut to a whole number";
    // Ends the round, so that the code 0 below speaks of the spent potion.
    driver.FinishRound();
    EXPECT_EQ(At<ChooseFinish_S2C>(driver.Choose({Choice(101, kPotion, "101")}), 0).code, 0);
}

TEST_F(BattleFlowTest, AResumeBetweenRoundsMovesOnToTheNextChoosingPhase) {
    BattleDriver driver(tables, Setup(FightType::WildMonster, {Monster(101, kPlain, {kTackle})},
                                      {Monster(-1, kPlain, {kTackle})}));
    driver.Choose({Choice(101, kTackle, "-1")});
    ConnectAgain_C2S again;
    again.id_fight = 42;
    again.type = 1;
    // Sent while the playback of round 1 is still open, in the place of FinishRound. The engine
    // ends the round itself, so the resumed picture is already in round 2 and in the choosing
    // state.
    const BattleReply reply = driver.engine.ConnectAgain(BattleDriver::kPlayer, again);
    const auto& resumed = At<ConnectAgain_S2C>(reply, 0);
    EXPECT_EQ(resumed.code, 1);
    EXPECT_EQ(resumed.type, 1);
    EXPECT_EQ(resumed.fightData->curFightState, 1);
    EXPECT_EQ(resumed.fightData->curRound, 2);
    EXPECT_EQ(ClientPicture(*resumed.fightData).Hp(), driver.ClientHp());
    EXPECT_EQ(At<RoundFinish_S2C>(driver.FinishRound(), 0).code, 0) << "the resume ended that playback";
    EXPECT_EQ(Ids(driver.Choose({Choice(101, kTackle, "-1")})).size(), 2u);
}

TEST_F(BattleFlowTest, ASeedAndTheChoicesReplayToTheSameBytes) {
    // Plays one battle to its end and returns the replies as bytes. The choices follow from the
    // field and the round number, so the seed is the one input that differs between runs.
    const auto run = [&](uint64_t seed) {
        BattleDriver driver(
            tables,
            Setup(FightType::WildMonster,
                  {Monster(101, kFire, {kEmberBite, kScorch}), Monster(102, kWater, {kTackle})},
                  {Monster(-1, kPlain, {kTackle, kDaze}), Monster(-2, kFire, {kEmberBite})}, {}, seed));
        std::vector<std::vector<uint8_t>> bytes;
        const auto keep = [&](const BattleReply& reply) {
            for (const BattleMessage& message : reply) {
                bytes.push_back(NetUtilcs::Serialize(message.record.get()));
                EXPECT_NE(bytes.back().size(), 0u);
            }
        };
        keep(driver.begin);
        int32_t round = 0;
        while (!driver.engine.IsFinished() && round++ < 60) {
            ClientPicture now(driver.engine.GetFightData());
            const int32_t mine = now.AtPos(1)->monsterInfo->id;
            // The loop condition has already raised round, so it is 1 in the first pass: 101 uses
            // kEmberBite in rounds 1 and 2 and kScorch in round 3, while 102 has just kTackle.
            const int32_t skill = mine == 102 ? kTackle : round % 3 == 0 ? kScorch : kEmberBite;
            CapturedLog log;
            keep(driver.Choose({Choice(mine, skill, "-1")}));
            // Two runs with the same refusals would still give equal bytes, so a refused choice is
            // ruled out on its own.
            EXPECT_EQ(log.Count(LogLevel::Info, "refused"), 0);
            if (driver.engine.IsFinished())
                break;
            const BattleReply finish = driver.FinishRound();
            keep(finish);
            if (At<RoundFinish_S2C>(finish, 0).toFightState == 4) {
                ClientPicture field(driver.engine.GetFightData());
                std::vector<MonsterChooseData> replacements;
                // The list stays empty when just the server's monster fell. 102 is the player's
                // only other monster, so no search is needed; once it falls as well, the battle is
                // over.
                if (field.AtPos(1)->monsterInfo->IsDie())
                    replacements.push_back(Choice(101, 1, "102"));
                keep(driver.Replace(replacements));
                keep(driver.FinishSwitch());
            }
        }
        EXPECT_TRUE(driver.engine.IsFinished());
        return bytes;
    };
    const auto first = run(77);
    EXPECT_EQ(run(77), first);
    // A single other seed might lead to the same battle by chance, so up to six, 78 to 83, are
    // tried until one differs.
    bool anotherSeedDiffers = false;
    for (uint64_t seed = 78; seed < 84 && !anotherSeedDiffers; ++seed)
        anotherSeedDiffers = run(seed) != first;
    EXPECT_TRUE(anotherSeedDiffers);
}

} // namespace
