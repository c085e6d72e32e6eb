/*
 * Checks battle damage on two levels. The first test calls the formula directly with a given r and
 * critical flag, so its results are exact numbers. The others play a round through the engine,
 * where these two are not given, and check the round records against a range or a fixed miss. They
 * also follow the damage into the hit points, as the client works them out from the records and as
 * the engine keeps them.
 */
#include "BattleDriver.h"
#include "BattleTables.h"

#include "server/battle/BattleDamage.h"

#include "state/MonsterInfo.h"

namespace {

class BattleDamageTest : public BattleTables {
protected:
    // The skill given here has no bearing on the results: Compute gets the skill as an argument,
    // so a monster can be tested with one it does not own.
    MonsterInfo Make(int32_t species) {
        MonsterInfo monster;
        monster.Init(nullptr, Monster(1, species, {kEmberBite}));
        return monster;
    }
};

// Level 10, one star: L = 13, power = (13 * 0.4 + 2) * attPer; att = def = satt = sdef = 22.
// damage = r * (22 * power / 22 / 50 + 2) / 255 * bonus * multiplier (* 1.5 when critical), cut to a whole
// number.
TEST_F(BattleDamageTest, DamageMatchesTheHandComputedFormula) {
    struct Case {
        const char* what;
        int32_t attacker;
        int32_t target;
        int32_t skill;
        // Passed in by hand, so the result is the same in each run.
        int32_t r;
        bool critical;
        int32_t expected;
    };
    const Case cases[] = {
        // power 288: 217 * 7.76 / 255 = 6.60, same nature 1.5 -> 9.91
        {"same nature, lowest r", kFire, kPlain, kEmberBite, 217, false, 9},
        // 254 * 7.76 / 255 = 7.73 * 1.5 = 11.59
        {"same nature, highest r", kFire, kPlain, kEmberBite, 254, false, 11},
        // 11.59 * 1.5 = 17.39
        {"critical hit", kFire, kPlain, kEmberBite, 254, true, 17},
        // 236 * 7.76 / 255 = 7.18 * 1.5 * 0.5 = 5.39
        {"fire against water", kFire, kWater, kEmberBite, 236, false, 5},
        // special, power 432: 236 * 10.64 / 255 = 9.85, no same-nature bonus, * 2 = 19.69
        {"water against fire", kFire, kFire, kSplashJet, 236, false, 19},
        // power 216: 236 * 6.32 / 255 = 5.85
        {"plain, no bonus", kFire, kPlain, kTackle, 236, false, 5},
        {"plain against ghost", kPlain, kGhost, kTackle, 236, false, 0},
        {"state skill", kPlain, kFire, kSleepDust, 236, false, 0},
        // power 36: 217 * 2.72 / 255 = 2.31 * 1.5 = 3.47
        {"weak skill", kPlain, kFire, kPoisonSting, 217, false, 3},
    };
    for (const Case& c : cases) {
        const MonsterInfo attacker = Make(c.attacker);
        const MonsterInfo target = Make(c.target);
        // The expected numbers rest on these stats. If the tables change, the test stops here
        // instead of reporting wrong damage.
        ASSERT_EQ(attacker.att, 22);
        ASSERT_EQ(target.maxHp, 40);
        const SkillInfoJsonItem& skill = *tables.GetSkillInfoJsonItemById(c.skill);
        // The cut to a whole number comes last. For the highest r, 7.73 * 1.5 = 11.59 gives 11;
        // cutting 7.73 to 7 first would give 10.
        EXPECT_EQ(BattleDamage::Compute(attacker, target, skill, c.r, c.critical), c.expected) << c.what;
    }
}

TEST_F(BattleDamageTest, EffectivenessDecidesWhatTheRecordsCarry) {
    struct Case {
        const char* what;
        int32_t target;
        int32_t skill;
        int32_t lowest;
        int32_t highest;
    };
    // The ranges hold every r from 217 to 254, critical or not.
    const Case cases[] = {
        {"neutral", kPlain, kEmberBite, 9, 17},
        {"not very effective", kWater, kEmberBite, 4, 8},
        {"super effective", kFire, kSplashJet, 18, 37},
        {"no effect", kGhost, kTackle, 0, 0},
    };
    // The range ends come from the formula: against water, r = 217 without a critical hit gives
    // 6.60 * 1.5 * 0.5 = 4.95, so 4, and r = 254 with one gives 7.73 * 1.5 * 0.5 * 1.5 = 8.69, so
    // 8.
    for (const Case& c : cases) {
        const int32_t skill = c.skill;
        BattleDriver driver(tables, Setup(FightType::WildMonster, {Monster(101, kFire, {skill})},
                                          {Monster(-1, c.target, {kFocus})}));
        const BattleReply reply = driver.Choose({Choice(101, skill, "-1")});
        ASSERT_EQ(Ids(reply), (std::vector{ProtoDefine::ChooseFinish_S2C, ProtoDefine::RoundInfo_S2C}))
            << c.what;
        const auto& records = At<RoundInfo_S2C>(reply, 1).listRoundData;
        // The wild monster may have a record in the same list, so the player's is found by its
        // leading id.
        const auto mine = std::find_if(records.begin(), records.end(),
                                       [](const std::string& r) { return r.starts_with("101|"); });
        ASSERT_NE(mine, records.end()) << c.what;
        const auto record = ParseRoundRecord(*mine);
        ASSERT_TRUE(record) << *mine;
        // The pieces are the stand that was hit, the kind of hit, where 2 is a miss, and the
        // damage. Without effect the damage is 0, but the kind must still not be a miss.
        EXPECT_EQ(record->pieces[0], -1) << c.what;
        EXPECT_NE(record->pieces[1], 2) << c.what;
        EXPECT_GE(record->pieces[2], c.lowest) << c.what;
        EXPECT_LE(record->pieces[2], c.highest) << c.what;
        // The client's own count must agree with the record: of 40 hit points, exactly the
        // recorded damage is gone.
        EXPECT_EQ(driver.ClientHp().at(-1), 40 - record->pieces[2]) << c.what;
    }
}

TEST_F(BattleDamageTest, AMissTakesNothing) {
    BattleDriver driver(tables, Setup(FightType::WildMonster, {Monster(101, kFire, {kWildSwing})},
                                      {Monster(-1, kPlain, {kFocus})}));
    const BattleReply reply = driver.Choose({Choice(101, kWildSwing, "-1")});
    const auto& records = At<RoundInfo_S2C>(reply, 1).listRoundData;
    // The whole record is compared: target stand -1, kind 2 for a miss and damage 0.
    EXPECT_NE(std::find(records.begin(), records.end(), "101|10010|-1_2_0_0,0"), records.end());
    EXPECT_EQ(driver.ClientHp().at(-1), 40);
    // The line above looked at what the client makes of the records; this looks at the engine's
    // own data, which must not have lost anything either.
    ClientPicture after(driver.engine.GetFightData());
    EXPECT_EQ(after.ById(-1)->monsterInfo->curHp, 40);
}

} // namespace
