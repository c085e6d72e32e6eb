/*
 * Plays small battles through BattleDriver to see which choices the engine takes and which it
 * refuses. A choice names a monster, a skill, item or action code, and a target; the reply is a
 * list of messages, whose ids Ids gives and whose contents At picks out. A refusal is a lone
 * answer with code 0, while an accepted choice is followed by the records of the round. After
 * refusals the tests send a legal choice to the same battle, to show that it can still go on.
 */
#include "BattleDriver.h"
#include "BattleTables.h"

#include <algorithm>

namespace {

class BattleChoiceTest : public BattleTables {};

// Each case gets a battle of its own, so a refusal that did leave something behind could not
// disturb the next case.
TEST_F(BattleChoiceTest, EveryRefusedChoiceChangesNothingAndTheBattleGoesOn) {
    struct Case {
        const char* what;
        FightType fightType;
        std::vector<MonsterChooseData> choices;
        // Rounds played before the refused choice, each with this choice.
        int32_t roundsBefore = 0;
        MonsterChooseData before{};
    };
    // In the second field, 0 is a catch, 1 a switch and 3 an escape; larger numbers are skills or
    // items. Skills and catches aim at a stand, 1 for the own side and -1 for the other, while
    // items and switches name a monster. Both ways of lacking an item are tried: kBigPotion is
    // listed with a count of 0, kMasterCard is not listed.
    const Case cases[] = {
        {"a skill not owned", FightType::WildMonster, {Choice(101, kEmberBite, "-1")}},
        {"a skill with no uses left",
         FightType::WildMonster,
         {Choice(101, kSplashJet, "-1")},
         2,
         Choice(101, kSplashJet, "-1")},
        {"an unknown skill", FightType::WildMonster, {Choice(101, 19999, "-1")}},
        {"a skill aimed at the own stand", FightType::WildMonster, {Choice(101, kTackle, "1")}},
        {"an item not owned", FightType::WildMonster, {Choice(101, kBigPotion, "101")}},
        {"an item not for battle", FightType::WildMonster, {Choice(101, kExpCandy, "101")}},
        {"an item for another role's monster", FightType::WildMonster, {Choice(101, kPotion, "-1")}},
        {"a catch in an arena battle",
         FightType::Arena,
         {Choice(101, 0, "-1_" + std::to_string(kPlainCard))}},
        {"a catch in an NPC battle",
         FightType::NpcBlock,
         {Choice(101, 0, "-1_" + std::to_string(kPlainCard))}},
        {"a catch at the own stand",
         FightType::WildMonster,
         {Choice(101, 0, "1_" + std::to_string(kPlainCard))}},
        {"a catch with a potion", FightType::WildMonster, {Choice(101, 0, "-1_" + std::to_string(kPotion))}},
        {"a catch without the card",
         FightType::WildMonster,
         {Choice(101, 0, "-1_" + std::to_string(kMasterCard))}},
        {"a switch to a fallen monster", FightType::WildMonster, {Choice(101, 1, "102")}},
        {"a switch to the monster on the field", FightType::WildMonster, {Choice(101, 1, "101")}},
        {"a switch to another role's monster", FightType::WildMonster, {Choice(101, 1, "-2")}},
        {"an escape from an NPC battle", FightType::NpcBlock, {Choice(101, 3, "")}},
        {"an escape from an arena battle", FightType::Arena, {Choice(101, 3, "")}},
        {"another role's monster", FightType::WildMonster, {Choice(-1, kTackle, "1")}},
        {"a waiting monster",
         FightType::WildMonster,
         {Choice(101, kTackle, "-1"), Choice(103, kTackle, "-1")}},
        {"the same monster twice",
         FightType::WildMonster,
         {Choice(101, kTackle, "-1"), Choice(101, kTackle, "-1")}},
        {"no choice at all", FightType::WildMonster, {}},
        {"an action code that is never chosen", FightType::WildMonster, {Choice(101, 11, "")}},
        {"nothing chosen", FightType::WildMonster, {Choice(101, -1, "")}},
    };
    for (const Case& c : cases) {
        // The player's 102 has fallen; 103 waits. The wild side holds -1 on the field and -2 waiting.
        BattleDriver driver(tables,
                            Setup(c.fightType,
                                  {Monster(101, kPlain, {kTackle, kSplashJet}),
                                   Monster(102, kPlain, {kTackle}, 0), Monster(103, kPlain, {kTackle})},
                                  {Monster(-1, kPlain, {kFocus}), Monster(-2, kPlain, {kFocus})},
                                  {{kPotion, 1}, {kBigPotion, 0}, {kPlainCard, 1}, {kExpCandy, 3}}));
        // Only the case of the used-up skill plays rounds here: two of them spend both uses of
        // kSplashJet, so the same choice is refused the third time.
        for (int32_t round = 0; round < c.roundsBefore; ++round) {
            ASSERT_EQ(Ids(driver.Choose({c.before})).size(), 2u) << c.what;
            ASSERT_EQ(At<RoundFinish_S2C>(driver.FinishRound(), 0).toFightState, 1) << c.what;
        }
        // This must be a copy; a reference to the engine's data would be compared with itself
        // below.
        const FightData before = driver.engine.GetFightData();
        const BattleReply refused = driver.Choose(c.choices);
        // Exactly one message: a refused choice must not start a round.
        ASSERT_EQ(Ids(refused), (std::vector{ProtoDefine::ChooseFinish_S2C})) << c.what;
        EXPECT_EQ(At<ChooseFinish_S2C>(refused, 0).code, 0) << c.what;
        EXPECT_TRUE(driver.engine.GetFightData() == before) << c.what;
        EXPECT_EQ(driver.engine.State(), FightState::Choose) << c.what;
        // The choice is legal in all the cases, since kTackle has uses left even where kSplashJet
        // has none.
        const BattleReply accepted = driver.Choose({Choice(101, kTackle, "-1")});
        EXPECT_EQ(Ids(accepted), (std::vector{ProtoDefine::ChooseFinish_S2C, ProtoDefine::RoundInfo_S2C}))
            << c.what;
        EXPECT_EQ(At<ChooseFinish_S2C>(accepted, 0).code, 1) << c.what;
    }
}

TEST_F(BattleChoiceTest, MessagesOfOtherBattlesOrRolesAndOutOfTurnAreRefused) {
    BattleDriver driver(tables, Setup(FightType::WildMonster, {Monster(101, kPlain, {kTackle})},
                                      {Monster(-1, kPlain, {kFocus})}));
    ChooseFinish_C2S wrongBattle;
    // The battle has the number 42, so here only the battle is wrong while role and choice are
    // right.
    wrongBattle.id_fight = 41;
    wrongBattle.listMCData = {Choice(101, kTackle, "-1")};
    EXPECT_EQ(At<ChooseFinish_S2C>(driver.engine.ChooseFinish(BattleDriver::kPlayer, wrongBattle), 0).code,
              0);
    // Now the battle is right and only the role is wrong, so each refusal has a single cause.
    wrongBattle.id_fight = 42;
    EXPECT_EQ(At<ChooseFinish_S2C>(driver.engine.ChooseFinish(8, wrongBattle), 0).code, 0)
        << "not in this battle";
    EXPECT_EQ(At<ChooseFinish_S2C>(driver.engine.ChooseFinish(0, wrongBattle), 0).code, 0)
        << "the server's role";
    // The engine is waiting for a choice, so messages that belong to later steps are answered with
    // code 0.
    EXPECT_EQ(At<RoundFinish_S2C>(driver.FinishRound(), 0).code, 0) << "no round played yet";
    EXPECT_EQ(At<ChooseFMFinish_S2C>(driver.Replace({}), 0).code, 0) << "nothing to replace";
    EXPECT_EQ(At<SwitchFinish_S2C>(driver.FinishSwitch(), 0).code, 0) << "no replacement played";
    // None of the refused messages moved the battle on: it is still in round 1 and takes a proper
    // choice.
    EXPECT_EQ(driver.engine.CurRound(), 1);
    EXPECT_EQ(Ids(driver.Choose({Choice(101, kTackle, "-1")})).size(), 2u);
}

// The order matters: kTackle is refused while kSplashJet has uses left, and accepted once they are
// gone, though the monster was never given it.
TEST_F(BattleChoiceTest, AMonsterOutOfUsesFallsBackOnTheSkillEveryMonsterKeeps) {
    BattleDriver driver(tables, Setup(FightType::WildMonster, {Monster(101, kPlain, {kSplashJet})},
                                      {Monster(-1, kPlain, {kFocus})}));
    EXPECT_EQ(At<ChooseFinish_S2C>(driver.Choose({Choice(101, kTackle, "-1")}), 0).code, 0)
        << "not owned yet";
    // Two rounds use up kSplashJet. FinishRound has to follow each choice, or the engine would not
    // take the next one.
    for (int32_t use = 0; use < 2; ++use) {
        EXPECT_EQ(Ids(driver.Choose({Choice(101, kSplashJet, "-1")})).size(), 2u);
        driver.FinishRound();
    }
    EXPECT_EQ(At<ChooseFinish_S2C>(driver.Choose({Choice(101, kSplashJet, "-1")}), 0).code, 0);
    const BattleReply reply = driver.Choose({Choice(101, kTackle, "-1")});
    ASSERT_EQ(Ids(reply).size(), 2u);
    const auto records = At<RoundInfo_S2C>(reply, 1).listRoundData;
    // A record starts with the acting monster, the skill and the target stand. Any position in the
    // list will do, as the wild monster may have acted first.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                            [](const std::string& r) { return r.starts_with("101|10002|-1_"); }));
}

} // namespace
