/*
 * Runs short battles in which one skill inflicts a state, then checks the records and the final
 * picture. Most tests call Play for the records of each round and pass them to Enemy, which keeps
 * the parsed records of monster -1. Among these a record with code 11 carries a state id and a
 * number, and the count and order of the enemy's records tell whether the monster acted. Play
 * leaves its battle in the shared driver member, so a test can still question the engine
 * afterwards.
 */
#include "BattleDriver.h"
#include "BattleTables.h"

#include "base/Log.h"

#include <algorithm>

namespace {

class BattleStateTest : public BattleTables {
protected:
    // The player's fire monster uses `opening` once, then only Focus, against a passive plain monster.
    // Returns the records of each round, up to `rounds` rounds or the end of the battle.
    std::vector<std::vector<std::string>> Play(int32_t opening, int32_t rounds, uint64_t seed = 1) {
        // Replaces the battle of an earlier call, so a test that loops over skills or seeds starts
        // fresh each time and afterwards sees only the latest battle.
        driver = std::make_unique<BattleDriver>(tables, Setup(FightType::WildMonster,
                                                              {Monster(101, kFire, {opening, kFocus})},
                                                              {Monster(-1, kPlain, {kFocus})}, {}, seed));
        std::vector<std::vector<std::string>> played;
        for (int32_t round = 0; round < rounds && !driver->engine.IsFinished(); ++round) {
            CapturedLog log;
            const BattleReply reply = driver->Choose({Choice(101, round == 0 ? opening : kFocus, "-1")});
            EXPECT_GE(reply.size(), 2u) << ::testing::PrintToString(log.Texts(LogLevel::Info));
            // The expectation above does not leave the function, so this break keeps At from
            // asking for a second message that is not there.
            if (reply.size() < 2)
                break;
            played.push_back(At<RoundInfo_S2C>(reply, 1).listRoundData);
            // FinishRound is left uncalled once the battle is over, so a test can make that call
            // itself and check the answer.
            if (!driver->engine.IsFinished()) {
                EXPECT_EQ(At<RoundFinish_S2C>(driver->FinishRound(), 0).toFightState, 1);
            }
        }
        return played;
    }

    // The enemy's records of a round, parsed.
    static std::vector<ClientRecord> Enemy(const std::vector<std::string>& round) {
        std::vector<ClientRecord> records;
        for (const std::string& text : round) {
            const auto record = ParseRoundRecord(text);
            // An ASSERT macro cannot be used in a function that returns a value, so an unreadable
            // record is reported here and then skipped by the test below.
            EXPECT_TRUE(record) << text;
            if (record && record->actor == -1)
                records.push_back(*record);
        }
        return records;
    }

    // Reading pieces[0] is within bounds because ParseRoundRecord accepts code 11 only with at
    // least two numbers.
    static bool IsState(const ClientRecord& r, int32_t state) { return r.code == 11 && r.pieces[0] == state; }

    std::unique_ptr<BattleDriver> driver;
};

TEST_F(BattleStateTest, PoisonAndBurnTakeHitPointsEachRoundUntilTheMonsterFalls) {
    struct Case {
        int32_t skill;
        int32_t state;
        int32_t loss;
    };
    for (const Case c : {Case{kPoisonSting, 1, 5}, Case{kScorch, 3, 2}}) {
        // Forty rounds leave ample room: at 2 hit points a round, 40 hit points last 20 rounds
        // even without the skill's own damage.
        const auto rounds = Play(c.skill, 40);
        ASSERT_TRUE(driver->engine.IsFinished());
        // Either monster may act first in round 0, so the player's record is found by its actor
        // prefix and not by its place.
        const auto opening = ParseRoundRecord(rounds[0][0].starts_with("101|") ? rounds[0][0] : rounds[0][1]);
        EXPECT_EQ(opening->inflicted, (std::vector{c.state, 1}));
        for (const auto& round : rounds) {
            const auto enemy = Enemy(round);
            ASSERT_FALSE(enemy.empty());
            // The state's record has to be the enemy's last of the round, after anything the
            // monster did itself.
            ASSERT_TRUE(IsState(enemy.back(), c.state)) << round.back();
            // An upper bound, not an equality, leaves room for a smaller loss when few hit points
            // remain.
            EXPECT_LE(enemy.back().pieces[1], c.loss);
        }
        EXPECT_EQ(At<RoundFinish_S2C>(driver->FinishRound(), 0).code, 0)
            << "nothing follows a finished battle";
        EXPECT_EQ(driver->engine.Result().roles.at(0).finishType, FinishType::win_three);
    }
}

TEST_F(BattleStateTest, ASleeperSkipsOneTurnPerCountedRoundThenWakesAndActs) {
    const auto rounds = Play(kSleepDust, 8);
    std::vector<int32_t> counts;
    bool actedAfterWaking = false;
    // Round 0 is passed over because that is when the dust is used; the count can first be
    // followed from round 1.
    for (size_t i = 1; i < rounds.size() && !actedAfterWaking; ++i) {
        const auto enemy = Enemy(rounds[i]);
        ASSERT_FALSE(enemy.empty());
        ASSERT_TRUE(IsState(enemy[0], 5));
        counts.push_back(enemy[0].pieces[1]);
        if (enemy[0].pieces[1] == 0) {
            ASSERT_EQ(enemy.size(), 2u);
            EXPECT_EQ(enemy[1].code, kFocus);
            actedAfterWaking = true;
        } else {
            EXPECT_EQ(enemy.size(), 1u) << "a sleeper does not act";
        }
    }
    ASSERT_TRUE(actedAfterWaking);
    // The first count fixes the rest: a start of 2 must give exactly 2, 1, 0, with no number
    // skipped or repeated.
    std::vector<int32_t> expected;
    for (int32_t n = counts.front(); n >= 0; --n)
        expected.push_back(n);
    EXPECT_EQ(counts, expected);
    EXPECT_LE(counts.front(), 3);
    // This picture is taken after all the rounds Play ran, not at the waking round, so it also
    // shows that sleep has not come back.
    ClientPicture now(driver->engine.GetFightData());
    EXPECT_TRUE(now.StateIds(-1).empty());
}

TEST_F(BattleStateTest, NumbnessSometimesCostsTheTurnAndStays) {
    const auto rounds = Play(kStatic, 20);
    int32_t failed = 0;
    int32_t acted = 0;
    for (size_t i = 1; i < rounds.size(); ++i) {
        const auto enemy = Enemy(rounds[i]);
        // A numb monster leaves one record either way: the state record when the turn is lost, or
        // Focus when it acts.
        ASSERT_EQ(enemy.size(), 1u);
        if (IsState(enemy[0], 4)) {
            EXPECT_EQ(enemy[0].pieces[1], 1);
            ++failed;
        } else {
            EXPECT_EQ(enemy[0].code, kFocus);
            ++acted;
        }
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(acted, failed);
    EXPECT_EQ(ClientPicture(driver->engine.GetFightData()).StateIds(-1), (std::vector{4}));
}

TEST_F(BattleStateTest, IceHoldsTheMonsterUntilItThaws) {
    const auto rounds = Play(kFrost, 30);
    bool thawed = false;
    for (size_t i = 1; i < rounds.size() && !thawed; ++i) {
        const auto enemy = Enemy(rounds[i]);
        ASSERT_TRUE(IsState(enemy[0], 6));
        // Number 0 marks the thaw, and the monster acts in that same round, hence two records
        // instead of one.
        thawed = enemy[0].pieces[1] == 0;
        EXPECT_EQ(enemy.size(), thawed ? 2u : 1u);
    }
    EXPECT_TRUE(thawed);
    EXPECT_TRUE(ClientPicture(driver->engine.GetFightData()).StateIds(-1).empty());
}

TEST_F(BattleStateTest, ConfusionHurtsOrLetsActAndEndsAfterItsRounds) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        const auto rounds = Play(kDaze, 8, seed);
        bool ended = false;
        int32_t selfHits = 0;
        // Confusion may already strike in round 0 if the player acted first. Such a hit has to be
        // counted for the hit point sum below, though the shape of that round is not checked.
        for (const ClientRecord& r : Enemy(rounds[0]))
            selfHits += IsState(r, 7) && r.pieces[1] > 0 ? 1 : 0;
        for (size_t i = 1; i < rounds.size() && !ended; ++i) {
            const auto enemy = Enemy(rounds[i]);
            ASSERT_TRUE(IsState(enemy[0], 7));
            // Three cases share this number: above 0 it is the self-hit's damage, 0 ends the
            // confusion, and below 0 the confusion goes on.
            const int32_t number = enemy[0].pieces[1];
            ended = number == 0;
            selfHits += number > 0 ? 1 : 0;
            // A self-hit costs the turn; confusion going on or ending lets the monster act.
            EXPECT_EQ(enemy.size(), number > 0 ? 1u : 2u);
            if (number > 0) {
                EXPECT_EQ(number, 5);
            }
        }
        EXPECT_TRUE(ended) << "seed " << seed;
        // Self-hits are the only loss expected here, so two of them must leave 40 - 5 * 2 = 30.
        EXPECT_EQ(driver->ClientHp().at(-1), 40 - 5 * selfHits);
        EXPECT_TRUE(ClientPicture(driver->engine.GetFightData()).StateIds(-1).empty());
    }
}

TEST_F(BattleStateTest, MajorStatesExcludeEachOtherButConfusionJoinsThem) {
    BattleDriver battle(tables, Setup(FightType::WildMonster,
                                      {Monster(101, kFire, {kPoisonSting, kSleepDust, kDaze})},
                                      {Monster(-1, kPlain, {kFocus})}));
    const auto mine = [&](const BattleReply& reply) {
        for (const std::string& text : At<RoundInfo_S2C>(reply, 1).listRoundData) {
            if (text.starts_with("101|"))
                return *ParseRoundRecord(text);
        }
        // The empty record makes a missing player record fail the test: its inflicted list equals
        // no expected pair, and at(0) throws.
        return ClientRecord{};
    };
    EXPECT_EQ(mine(battle.Choose({Choice(101, kPoisonSting, "-1")})).inflicted, (std::vector{1, 1}));
    battle.FinishRound();
    // The target is already poisoned, so sleep is turned away and the record's state piece reads
    // 0,0.
    EXPECT_EQ(mine(battle.Choose({Choice(101, kSleepDust, "-1")})).inflicted, (std::vector{0, 0}));
    battle.FinishRound();
    // Only the id is compared, which leaves the number that comes with confusion open.
    EXPECT_EQ(mine(battle.Choose({Choice(101, kDaze, "-1")})).inflicted.at(0), 7);
    EXPECT_EQ(ClientPicture(battle.engine.GetFightData()).StateIds(-1), (std::vector{1, 7}));
}

} // namespace
