/*
 * Checks how a fighting monster's entry is read from a record string, changed, written back,
 * cloned and logged. The string is a monster part followed by six fields, parted by "#", and most
 * tests build it from one constant plus the fields they care about. The rest cover the state
 * rules: the sign of the field position and when a monster counts as waiting.
 */
#include "StateTables.h"

#include "base/Log.h"
#include "state/FightMonsterInfo.h"
#include "state/FlatStringError.h"
#include "state/RoleInfo.h"

namespace {

// The monster part, with its own fields parted by "$". Tests below depend on the id 42 and the
// current HP 12 in it.
const char* const kMonster = "42$1001$7$1$1$1$1$1_2$$1$5$19$12$11$9$10$10$10$10001_-1_-1_-1";

// The parts argument starts with "#", so that the monster string stays the first of the seven
// parts.
FightMonsterData Record(const std::string& parts) {
    FightMonsterData record;
    record.id_monsterSql = 42;
    record.fightMonsterData = std::string(kMonster) + parts;
    return record;
}

class FightMonsters : public StateTables {};

TEST_F(FightMonsters, StringPartsAreReadInOrder) {
    struct Case {
        const char* parts;
        Team team;
        int32_t pos;
        int32_t fightPos;
        bool positive;
        int32_t chooseId;
        const char* chooseInfo;
    };
    // After the monster come team, position, field position, side, choice id and choice info. Team
    // 1 in the string means Team_2, and 0 means Team_1. The boolean is read in any of these
    // spellings, a trailing "#" gives an empty choice info, and an eighth part is ignored.
    const Case cases[] = {
        {"#1#2#-1#False#10001#2_1", Team::Team_2, 2, -1, false, 10001, "2_1"},
        {"#0#0#1#True#-1#", Team::Team_1, 0, 1, true, -1, ""},
        {"#0#3#0#tRUE#1#a#ignored", Team::Team_1, 3, 0, true, 1, "a"},
        {"#0#3#0#FALSE#1#", Team::Team_1, 3, 0, false, 1, ""},
    };
    RoleInfo role;
    for (const Case& c : cases) {
        FightMonsterInfo entry;
        entry.Init(&role, Record(c.parts));
        ASSERT_NE(entry.monsterInfo, nullptr) << c.parts;
        EXPECT_EQ(entry.monsterInfo->id, 42);
        EXPECT_EQ(entry.monsterInfo->curHp, 12);
        EXPECT_EQ(entry.monsterInfo->roleInfo, &role);
        EXPECT_EQ(entry.team, c.team) << c.parts;
        EXPECT_EQ(entry.id_pos, c.pos) << c.parts;
        EXPECT_EQ(entry.id_fightPos, c.fightPos) << c.parts;
        EXPECT_EQ(entry.isPositive, c.positive) << c.parts;
        EXPECT_EQ(entry.curChooseId, c.chooseId) << c.parts;
        EXPECT_EQ(entry.curChooseInfo, c.chooseInfo) << c.parts;
        // The switch choice has no place in the string, so reading leaves it at 0.
        EXPECT_EQ(entry.curChooseSwitchId, 0);
    }
}

TEST_F(FightMonsters, WritingGivesTheSevenParts) {
    FightMonsterInfo entry;
    // Reading accepts "false", but writing gives the capitalised "False", so the text need not
    // match its source exactly.
    entry.Init(nullptr, Record("#1#2#-1#false#10001#2_1"));
    EXPECT_EQ(entry.GetStringFightMonsterData(), std::string(kMonster) + "#1#2#-1#False#10001#2_1");
    entry.SetIsPositive(true);
    entry.SetChoose(-1, "");
    EXPECT_EQ(entry.GetStringFightMonsterData(), std::string(kMonster) + "#1#2#-1#True#-1#");
}

TEST_F(FightMonsters, ShortStringsAreLoggedAndLeaveNoMonster) {
    CapturedLog log;
    FightMonsterInfo entry;
    // Without the closing "#" there are only six parts. The entry then keeps its defaults: the
    // choice id stays -1 although the string says 5.
    entry.Init(nullptr, Record("#1#2#-1#True#5"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "初始化信息出错，fightMonsterData = " + std::string(kMonster)));
    EXPECT_EQ(entry.monsterInfo, nullptr);
    EXPECT_EQ(entry.curChooseId, -1);
    EXPECT_FALSE(entry.IsWaitToFight());
    // The number of parts is right here, but "yes" is no boolean, and that throws instead of being
    // logged.
    EXPECT_THROW(entry.Init(nullptr, Record("#1#2#-1#yes#5#")), FlatStringError);
}

TEST_F(FightMonsters, FieldPositionFollowsTheSideWhenReversed) {
    struct Case {
        int32_t value;
        bool isReverse;
        bool positive;
        int32_t fightPos;
    };
    // The sign flips only when reversing is asked for and the side isn't positive: 1 becomes -1 in
    // the first case alone, and 0 stays 0.
    const Case cases[] = {
        {1, true, false, -1}, {1, true, true, 1},  {1, false, false, 1},
        {1, false, true, 1},  {0, true, false, 0},
    };
    for (const Case& c : cases) {
        FightMonsterInfo entry;
        // The side must be set first, since SetFightPos chooses the sign from it.
        entry.SetIsPositive(c.positive);
        entry.SetFightPos(c.value, c.isReverse);
        EXPECT_EQ(entry.id_fightPos, c.fightPos) << c.value << c.isReverse << c.positive;
    }
}

TEST_F(FightMonsters, CloneIsDeepAndDropsTheSwitchChoice) {
    RoleInfo role;
    FightMonsterInfo entry;
    entry.Init(&role, Record("#1#2#-1#True#10001#2_1"));
    entry.SetChooseSwitchId(7);
    const std::unique_ptr<FightMonsterInfo> copy = entry.Clone();
    EXPECT_EQ(copy->curChooseSwitchId, 0);
    // The strings match despite the dropped switch choice because it is never written to them.
    EXPECT_EQ(copy->GetStringFightMonsterData(), entry.GetStringFightMonsterData());
    EXPECT_EQ(copy->monsterInfo->roleInfo, &role);
    // 12 - 5 leaves 7 in the copy while the original keeps 12, so the monster is cloned. The role
    // pointer above is shared.
    copy->monsterInfo->ChangeCurHp(-5);
    EXPECT_EQ(copy->monsterInfo->curHp, 7);
    EXPECT_EQ(entry.monsterInfo->curHp, 12);
}

TEST_F(FightMonsters, WaitingMeansAliveAndOffTheField) {
    MonsterInfo monster;
    FightMonsterInfo entry;
    // This overload refers to the given monster instead of copying it, so the later change to
    // curHp shows through the entry.
    entry.Init(&monster, 4);
    EXPECT_EQ(entry.id_pos, 4);
    EXPECT_TRUE(entry.IsWaitToFight());
    entry.SetFightPos(1, false);
    EXPECT_FALSE(entry.IsWaitToFight());
    // Taken off the field again, so that zero HP alone decides the last check.
    entry.SetFightPos(0, true);
    monster.curHp = 0;
    EXPECT_FALSE(entry.IsWaitToFight());
}

TEST_F(FightMonsters, LogLineNamesTheMonsterAndTheFields) {
    FightMonsterInfo entry;
    entry.Init(nullptr, Record("#1#2#-1#True#10001#2_1"));
    EXPECT_EQ(entry.GetLogInfo(),
              "Firefox,team:Team_2,id_pos:2,id_fightPos:-1,isPositive:True,curChooseId:10001,"
              "curChooseInfo:2_1,curChooseSwitchId:0");
    // An entry without a monster can still be logged; a placeholder takes the name's place.
    FightMonsterInfo empty;
    EXPECT_EQ(empty.GetLogInfo(), "无,team:Team_1,id_pos:0,id_fightPos:0,isPositive:False,curChooseId:-1,"
                                  "curChooseInfo:,curChooseSwitchId:0");
}

} // namespace
