/*
 * Checks countdown texts, the replaceable clock, positions relative to a rotated origin, and the
 * rules for a team's slots and survivors. The first three need no tables and run as plain tests.
 * The team tests use a fixture that owns the monsters and builds entries pointing at them, so a
 * test can change a monster and see the team's answer change.
 */
#include "StateTables.h"

#include "state/FightMonsterInfo.h"
#include "state/GameMath.h"
#include "state/MonsterModule.h"

#include <cmath>
#include <ctime>

namespace {

TEST(GameMathCountdown, TextsSwitchToHoursAboveOneHour) {
    // Exactly 3600 still reads as 60 minutes; above it the text shows hours and minutes and drops
    // the seconds, so 3661 gives 1 hour 1 minute. Hours are not cut to two digits, and -5 keeps
    // its sign in the seconds.
    const std::pair<int64_t, const char*> cases[] = {
        {3600, "60分钟00秒"},   {3661, "01小时01分钟"},    {59, "00分钟59秒"},  {0, "00分钟00秒"},
        {7322, "02小时02分钟"}, {360000, "100小时00分钟"}, {-5, "00分钟-05秒"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(GameMath::GetStrDiffTime(seconds), text) << seconds;
}

TEST(GameMathCountdown, DifferenceUsesTheInjectedClock) {
    int64_t now = 1'700'000'000;
    // The clock captures now by reference, so raising the variable moves time on. It has to be
    // reset before now goes out of scope.
    GameMath::SetClock([&now] { return now; });
    EXPECT_EQ(GameMath::GetDiffTime(now + 90), 90);
    now += 100;
    EXPECT_EQ(GameMath::GetDiffTime(1'700'000'090), -10);
    GameMath::SetClock(nullptr);
    const int64_t device = GameMath::GetNowTime();
    EXPECT_GT(device, 1'700'000'000);
    // The device time may be shifted by the local zone, hence a tolerance of 15 hours and not of
    // seconds.
    EXPECT_LT(std::llabs(device - static_cast<int64_t>(std::time(nullptr))), 15 * 3600 + 1)
        << "local clock within a time-zone offset of UTC";
}

TEST(GameMathGeometry, OffsetsAlongTheOriginsAxes) {
    struct Case {
        Vec3 angles;
        Vec3 position;
        Vec3 relative;
    };
    // The origin is at (1,1,1) and angles are in degrees. With a yaw of 90, (2,1,1) lies one unit
    // along world x, which is the turned origin's forward axis, so the result is (0,0,1).
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 5}, {2, 3, 4}},   {{0, 90, 0}, {2, 1, 1}, {0, 0, 1}},
        {{0, 90, 0}, {1, 1, 2}, {-1, 0, 0}}, {{90, 0, 0}, {1, 1, 2}, {0, 1, 0}},
        {{0, 0, 90}, {1, 2, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 got = GameMath::GetRelativePosition({1, 1, 1}, c.angles, c.position);
        EXPECT_NEAR(got.x, c.relative.x, 1e-5f);
        EXPECT_NEAR(got.y, c.relative.y, 1e-5f);
        EXPECT_NEAR(got.z, c.relative.z, 1e-5f);
    }
}

class Teams : public StateTables {
protected:
    // Both objects live behind unique_ptr, so the entry's pointer and the returned reference stay
    // valid when the vectors grow.
    FightMonsterInfo& Add(int32_t id, int32_t slot, int32_t hp) {
        monsters.push_back(std::make_unique<MonsterInfo>());
        MonsterInfo& monster = *monsters.back();
        monster.id = id;
        monster.curHp = hp;
        monster.state = MonsterState::Fight;
        monster.num_state = slot;
        team.push_back(std::make_unique<FightMonsterInfo>());
        team.back()->Init(&monster, slot);
        return *team.back();
    }

    // Declared before team, so the entries are destroyed before the monsters they point at.
    std::vector<std::unique_ptr<MonsterInfo>> monsters;
    std::vector<std::unique_ptr<FightMonsterInfo>> team;
};

TEST_F(Teams, FreeSlotIsTheLowestUnused) {
    EXPECT_EQ(MonsterModule::GetFreeFMNum(team), 0);
    Add(1, 0, 5);
    Add(2, 1, 5);
    Add(3, 3, 5);
    EXPECT_EQ(MonsterModule::GetFreeFMNum(team), 2);
    // The entry stays in the team, but its slot counts as free once the monster's state is no
    // longer Fight.
    monsters[1]->state = MonsterState::Nomal;
    EXPECT_EQ(MonsterModule::GetFreeFMNum(team), 1);
    monsters[1]->state = MonsterState::Fight;
    Add(4, 2, 5);
    Add(5, 4, 5);
    Add(6, 5, 5);
    // Slots 0 to 5 are now taken, and -1 reports a full team.
    EXPECT_EQ(MonsterModule::GetFreeFMNum(team), -1);
    EXPECT_EQ(MonsterModule::GetMonsterInfoById(monsters, 4), monsters[3].get());
    EXPECT_EQ(MonsterModule::GetMonsterInfoById(monsters, 40), nullptr);
}

TEST_F(Teams, ChangesThatLeaveNoFighterAreRefused) {
    Add(1, 0, 0);
    Add(2, 1, 5);
    MonsterInfo fallen;
    fallen.id = 9;
    fallen.curHp = 0;
    MonsterInfo alive;
    alive.id = 9;
    alive.curHp = 3;
    // True means nobody could fight after the change. Slot 0 holds a fallen monster and slot 1 the
    // only one alive, so putting a fallen one into slot 1 leaves none.
    EXPECT_TRUE(GameMath::CheckListFmInfoAllDie(team, fallen, true, 1)) << "replacing the only fighter";
    EXPECT_FALSE(GameMath::CheckListFmInfoAllDie(team, fallen, true, 0)) << "slot 1 still fights";
    EXPECT_FALSE(GameMath::CheckListFmInfoAllDie(team, alive, true, 1));
    // With false the monster is taken out. It is found by itself and not by the slot number: 0 is
    // passed though it sits in slot 1.
    EXPECT_TRUE(GameMath::CheckListFmInfoAllDie(team, *monsters[1], false, 0))
        << "taking the only fighter down";
    EXPECT_FALSE(GameMath::CheckListFmInfoAllDie(team, *monsters[0], false, 0));
}

TEST_F(Teams, HealingGoesThroughTheClamp) {
    MonsterInfo& monster = *Add(1, 0, 50).monsterInfo;
    // 50 + 80 would be 130, but the result stops at 100.
    EXPECT_TRUE(MonsterModule::ChangeMonsterHp(monster, 80));
    EXPECT_EQ(monster.curHp, 100);
}

} // namespace
