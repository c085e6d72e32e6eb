/*
 * Checks monster, skill and damage rules against figures worked out by hand. Record builds a plain
 * saved monster, a test changes the few fields it is about, MonsterInfo::Init joins the record
 * with the table rows, and the expectations compare the outcome. The rows come from the
 * StateTables fixture, so expected numbers here and rows there must change together. Random draws
 * go through the generator in Common: some tests repeat seeded draws, others install a generator
 * of their own to make ranges and results exact.
 */
#include "StateTables.h"

#include "base/Log.h"
#include "state/FightMonsterInfo.h"
#include "state/FlatStringError.h"
#include "state/GameMath.h"
#include "state/ItemModule.h"
#include "state/MonsterInfo.h"

#include <algorithm>
#include <set>

namespace {

MonsterAttribute Attributes(int32_t value) {
    MonsterAttribute a;
    a.hp = a.att = a.def = a.satt = a.sdef = a.speed = value;
    return a;
}

MonsterEffort Efforts(int32_t value) {
    MonsterEffort e;
    e.hp = e.att = e.def = e.satt = e.sdef = e.speed = value;
    return e;
}

// Six attributes at 31, no effort and one filled skill slot. The battle text test spells these
// values out field by field (7 for id_info, 1_2 for the state, 5 for exp), so a new default here
// changes that string too.
MonsterData Record(int32_t id, int32_t species, int32_t quality, int32_t level, int32_t character) {
    MonsterData data;
    data.id = id;
    data.id_monster = species;
    data.id_info = 7;
    data.id_quality = quality;
    data.id_stage = 1;
    data.id_characteristic = 1;
    data.id_character = character;
    MonsterStateData state;
    state.state = static_cast<int32_t>(MonsterState::Fight);
    state.num = 2;
    data.state_data = state;
    data.level = level;
    data.exp = 5;
    data.curHp = -1;
    data.attribute = Attributes(31);
    data.effort = Efforts(0);
    data.listSkillId = {10001, -1, -1, -1};
    return data;
}

class Monsters : public StateTables {};

TEST_F(Monsters, StatsFollowTheGrowthFormula) {
    struct Case {
        int32_t quality;
        int32_t level;
        int32_t effort;
        int32_t character;
        int32_t maxHp;
        float att;
        float def;
        float satt;
        float speed;
    };
    // Expected figures are the formula's results with the fraction cut off. First row: level 1
    // plus 3 for one star counts as 4, so hp is (2 * 50 + 31) * 4 / 100 + 4 + 10 = 19.24; att is
    // (2 * 50 + 31) * 4 / 100 + 5 = 10.24, times 1.1 = 11.264; def is 10.24 * 0.9 = 9.216.
    const Case cases[] = {
        {1, 1, 0, 1, 19, 11, 9, 10, 10},           // raises att, lowers def
        {1, 1, 0, 2, 19, 11, 10, 10, 10},          // raises and lowers att: only the raise
        {1, 1, 0, 3, 19, 10, 10, 10, 11},          // raises speed, lowers hp: hp takes no factor
        {1, 1, 0, 99, 19, 10, 10, 10, 10},         // no character row
        {1, 1, 100, 1, 20, 12, 10, 11, 11},        // effort counts a quarter
        {5, 100, 100, 1, 304, 202, 165, 184, 184}, // stars count three levels each
    };
    for (const Case& c : cases) {
        MonsterData data = Record(1, 1001, c.quality, c.level, c.character);
        data.effort = Efforts(c.effort);
        MonsterInfo monster;
        monster.Init(nullptr, data);
        EXPECT_EQ(monster.maxHp, c.maxHp) << c.quality << "/" << c.level << "/" << c.character;
        EXPECT_EQ(monster.curHp, c.maxHp) << "curHp -1 starts full";
        EXPECT_EQ(monster.att, c.att) << c.character;
        EXPECT_EQ(monster.def, c.def) << c.character;
        EXPECT_EQ(monster.satt, c.satt) << c.character;
        EXPECT_EQ(monster.speed, c.speed) << c.character;
    }
    MonsterInfo monster;
    monster.Init(nullptr, Record(1, 1001, 1, 1, 1));
    EXPECT_FLOAT_EQ(GameMath::GetMonsterAttribute(TypeAttribute::hp, monster), 19.24f);
    EXPECT_FLOAT_EQ(GameMath::GetMonsterAttribute(TypeAttribute::att, monster), 11.264f);
    // 6 matches none of the six stats, so nothing is added to the constant 5 of the formula.
    EXPECT_FLOAT_EQ(GameMath::GetMonsterAttribute(static_cast<TypeAttribute>(6), monster), 5.0f);
}

TEST_F(Monsters, RecordCopiesItsFieldsAndKeepsSentHitPoints) {
    MonsterData data = Record(42, 1001, 1, 1, 1);
    data.curHp = 7;
    data.decReward = "20001_2|bad_piece_x_y";
    MonsterInfo monster;
    monster.Init(nullptr, data);
    EXPECT_EQ(monster.curHp, 7);
    EXPECT_EQ(monster.state, MonsterState::Fight);
    EXPECT_EQ(monster.num_state, 2);
    EXPECT_EQ(monster.listNature, std::vector<int32_t>{1});
    // The nature id is a zero-based position in the multiplier row: row 1 begins 1_1_2, so id 2
    // gives 2. Positions end at 10, and id 11 gets the neutral 1 although the row carries a
    // twelfth value of 9.
    EXPECT_EQ(monster.GetDefNatureNumById(2), 2.0f);
    EXPECT_EQ(monster.GetDefNatureNumById(11), 1.0f);
    EXPECT_EQ(monster.listLevelSkill.size(), 5u);
    ASSERT_EQ(monster.listSkillInfo.size(), 4u);
    EXPECT_EQ(monster.listSkillInfo[0].curPP, 35);
    EXPECT_EQ(monster.GetNullSkillIndex(), 1);
    EXPECT_FALSE(monster.IsFullSkill());
    EXPECT_EQ(ItemModule::ListItemInfoToString(monster.listDecReward), "20001_2");

    const MonsterData back = monster.GetMonsterData();
    EXPECT_EQ(back.listSkillId, (std::vector<int32_t>{10001, -1, -1, -1}));
    EXPECT_EQ(back.state_data->num, 2);
    EXPECT_EQ(back.decReward, "20001_2");
    EXPECT_EQ(back.attribute->speed, 31);
}

TEST_F(Monsters, NatureMultipliersMultiplyPerRow) {
    MonsterInfo twoNatures;
    twoNatures.Init(nullptr, Record(1, 1002, 1, 1, 1));
    // Each position is the product of both rows: nature 1 begins 1, 1, 2, 0.5 and nature 2 is 0.5,
    // 2, 0.5, so position 2 is 2 * 0.5 = 1. Positions the shorter row does not reach count as 1,
    // which leaves 0.5 at position 3.
    const std::vector<float> expected{0.5f, 2, 1, 0.5f, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(twoNatures.listDefNature, expected);
    EXPECT_EQ(Common::GetListDefNature({9}), std::vector<float>(11, 1.0f));
}

TEST_F(Monsters, LevelSkillsAreReadPerEntryAndAMalformedNumberThrows) {
    struct Case {
        const char* list;
        std::vector<std::pair<int32_t, int32_t>> skills; // id, level
    };
    // In the second list the third number of 10001_1_9 is ignored, 10003 is skipped for lack of a
    // level, the spaces around 10004 and 7 do not matter, and the empty piece between the bars is
    // passed over.
    const Case cases[] = {
        {"10001_1|10003_5", {{10001, 1}, {10003, 5}}},
        {"10001_1_9|10003| 10004_ 7 ||10005_2", {{10001, 1}, {10004, 7}, {10005, 2}}},
        {"|", {}},
    };
    for (const Case& c : cases) {
        tables.listMonsterInfoJson[0].listLevelSkill = c.list;
        MonsterInfo monster;
        monster.Init(nullptr, Record(1, 1001, 1, 1, 1));
        std::vector<std::pair<int32_t, int32_t>> read;
        for (const LevelSkill& skill : monster.listLevelSkill)
            read.emplace_back(skill.id, skill.level);
        EXPECT_EQ(read, c.skills) << c.list;
    }
    // A missing level only skips its entry, but a part that is present and not a number stops the
    // whole load. The empty parts in 10003__5 and after the last underscore of 10003_5_ count as
    // such.
    for (const char* malformed : {"10001_1|10003_x", "10001_1|10003__5", "10001_1|10003_5_"}) {
        tables.listMonsterInfoJson[0].listLevelSkill = malformed;
        MonsterInfo monster;
        EXPECT_THROW(monster.Init(nullptr, Record(1, 1001, 1, 1, 1)), FlatStringError) << malformed;
    }
}

TEST_F(Monsters, MissingSpeciesStillGivesAUsableMonster) {
    CapturedLog log;
    MonsterInfo monster;
    monster.Init(nullptr, Record(1, 4242, 1, 1, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Monster表里没有该数据，id = 4242"));
    EXPECT_TRUE(monster.listNature.empty());
    EXPECT_TRUE(monster.listLevelSkill.empty());
    EXPECT_EQ(monster.GetDefNatureNumById(3), 1.0f);
    EXPECT_EQ(monster.maxHp, 15); // 4 + 31 * 4 / 100 + 10 with no race values

    // Species 1003 has two race values where six are needed, so hp stays 0 and the 10 in its row
    // goes unused. Its nature 9 has no row, which leaves all multipliers at 1.
    MonsterInfo shortRace;
    shortRace.Init(nullptr, Record(1, 1003, 1, 1, 1));
    EXPECT_EQ(shortRace.raceInfo.hp, 0.0f);
    EXPECT_EQ(shortRace.listDefNature, std::vector<float>(11, 1.0f));
}

TEST_F(Monsters, NextLevelExperienceIsTheCubeOfTheNextLevel) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {1, 8}, {10, 1331}, {99, 1000000}};
    for (const auto& [level, exp] : cases)
        EXPECT_EQ(GameMath::GetMonsterNextLevelExp(level), exp) << level;
}

TEST_F(Monsters, RandomSkillsComeFromTheLevelsReached) {
    struct Case {
        int32_t species;
        int32_t level;
        std::set<int32_t> eligible;
        size_t filled;
    };
    // Species 1002 learns its first skill at level 50, so level 1 fills no slot. Species 1001 has
    // three skills at level 10 or below and five at level 30 or below, one more than the slots
    // hold.
    const Case cases[] = {
        {1002, 1, {}, 0},
        {1001, 1, {10001}, 1},
        {1001, 10, {10001, 10003, 10004}, 3},
        {1001, 30, {10001, 10003, 10004, 10005, 10006}, 4},
    };
    for (const Case& c : cases) {
        std::set<int32_t> seenFirst;
        // Over the repeats each eligible skill has to reach the first slot at least once. With an
        // even draw among five, the chance that a given one stays away for 300 rounds is 0.8 to
        // the power of 300.
        for (int draw = 0; draw < 300; ++draw) {
            MonsterInfo monster;
            monster.Init(nullptr, 1, c.species, c.level, 1, MonsterRandomAttrType::Npc, 0);
            ASSERT_EQ(monster.listSkillInfo.size(), 4u);
            std::set<int32_t> ids;
            for (size_t slot = 0; slot < 4; ++slot) {
                const int32_t id = monster.listSkillInfo[slot].id;
                ASSERT_EQ(id == -1, slot >= c.filled) << c.level << " slot " << slot;
                if (id != -1) {
                    ASSERT_TRUE(c.eligible.count(id)) << id;
                    ids.insert(id);
                }
            }
            ASSERT_EQ(ids.size(), c.filled) << "a skill twice";
            seenFirst.insert(monster.listSkillInfo[0].id);
        }
        if (c.filled > 0) {
            EXPECT_EQ(seenFirst, c.eligible) << "every eligible skill can come first, level " << c.level;
        }
    }
}

TEST_F(Monsters, NpcMemberDrawsCharacterThenValuesThenSkills) {
    std::vector<std::pair<int32_t, int32_t>> ranges;
    // Answers in draw order: 2 picks the third character row, the next nine zeros go to the
    // attribute values, 1 picks the second of two eligible skills and 0 takes the one that is
    // left.
    const std::vector<int32_t> answers{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    // Records the bounds of each draw and answers from the list, or with the minimum once the list
    // runs out. It holds both vectors by reference, so nothing may draw from it after this test
    // body ends.
    Common::SetRandomGenerator([&](int32_t min, int32_t max) {
        ranges.emplace_back(min, max);
        return ranges.size() <= answers.size() ? answers[ranges.size() - 1] : min;
    });
    MonsterInfo monster;
    monster.Init(nullptr, 2, "1001_5_1");
    // Upper bounds are exclusive. After the character come three draws of 0 to 31, six picks from
    // a choice shrinking from 6 to 1, and then the skills out of the two reached by level 5. An
    // added, dropped or reordered draw fails here even if the final monster looks right.
    const std::vector<std::pair<int32_t, int32_t>> expected{
        {0, 3}, {0, 32}, {0, 32}, {0, 32}, {0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 2}, {0, 1},
    };
    EXPECT_EQ(ranges, expected);
    EXPECT_EQ(monster.id, -2);
    EXPECT_EQ(monster.num_state, 2);
    EXPECT_EQ(monster.id_info, -1);
    EXPECT_EQ(monster.id_character, 3);
    EXPECT_EQ(monster.level, 5);
    EXPECT_EQ(monster.state, MonsterState::Fight);
    EXPECT_EQ(monster.attr.hp, 31);
    EXPECT_EQ(monster.attr.speed, 0);
    EXPECT_EQ(monster.effo.hp, 0);
    EXPECT_EQ(monster.curHp, monster.maxHp);
    EXPECT_EQ(monster.GetSkillIdString(), "10003_10001_-1_-1");
}

TEST_F(Monsters, MalformedNpcEntryLeavesTheMonsterUnchanged) {
    CapturedLog log;
    MonsterInfo monster;
    monster.Init(nullptr, 2, "1001_5");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "表传入的npc信息有误"));
    EXPECT_EQ(monster.id, -1);
    EXPECT_EQ(monster.id_monster, -1);
    EXPECT_TRUE(monster.listSkillInfo.empty());
}

TEST_F(Monsters, AbnormalStatesExcludeEachOtherExceptConfusion) {
    using States = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        States before;
        int32_t id;
        int32_t num;
        bool isAdd;
        bool result;
        States after;
    };
    // State 7 can stand beside another state, while the others shut each other out. The result is
    // true just where the held ids changed: adding 7 again takes the new number 9 but reports
    // false, and adding 1 again keeps the old number 2.
    const Case cases[] = {
        {{}, 0, 1, true, false, {}},
        {{{1, 2}}, 3, 1, true, false, {{1, 2}}},
        {{{1, 2}}, 7, 3, true, true, {{1, 2}, {7, 3}}},
        {{{1, 2}}, 1, 5, true, false, {{1, 2}}},
        {{{7, 3}}, 7, 9, true, false, {{7, 9}}},
        {{{7, 3}}, 4, 1, true, true, {{7, 3}, {4, 1}}},
        {{{1, 2}, {7, 3}}, 1, 0, false, true, {{7, 3}}},
        {{}, 7, 0, false, false, {}},
    };
    for (const Case& c : cases) {
        MonsterInfo monster;
        for (const auto& [id, num] : c.before) {
            MonsterAbStateData held;
            held.id = id;
            held.num = num;
            monster.listAbState.push_back(held);
        }
        MonsterAbStateData change;
        change.id = c.id;
        change.num = c.num;
        EXPECT_EQ(monster.ChangeAbState(change, c.isAdd), c.result) << c.id << (c.isAdd ? " add" : " remove");
        States after;
        for (const MonsterAbStateData& held : monster.listAbState)
            after.emplace_back(held.id, held.num);
        EXPECT_EQ(after, c.after) << c.id;
    }
}

TEST_F(Monsters, HitPointsStayWithinBounds) {
    MonsterInfo monster;
    monster.Init(nullptr, Record(1, 1001, 1, 1, 1));
    monster.ChangeCurHp(-100);
    EXPECT_EQ(monster.curHp, 0);
    EXPECT_TRUE(monster.IsDie());
    monster.ChangeCurHp(5);
    EXPECT_EQ(monster.curHp, 5);
    monster.ChangeCurHp(1000);
    EXPECT_EQ(monster.curHp, monster.maxHp);
    monster.listAbState.push_back(MonsterAbStateData{});
    monster.curHp = 1;
    monster.BeFull();
    EXPECT_EQ(monster.curHp, monster.maxHp);
    EXPECT_TRUE(monster.listAbState.empty());
    EXPECT_EQ(monster.HpToShowString(), "19/19");
    EXPECT_EQ(monster.LevelToShowString(), "Lv 1");
}

TEST_F(Monsters, BattleStringWritesNineteenFieldsAndReadsBack) {
    MonsterData data = Record(42, 1001, 1, 1, 1);
    MonsterAbStateData poison;
    poison.id = 1;
    poison.num = 2;
    MonsterAbStateData confusion;
    confusion.id = 7;
    confusion.num = 3;
    data.listAbState = {poison, confusion};
    MonsterInfo monster;
    monster.Init(nullptr, data);
    const std::string text = "42$1001$7$1$1$1$1$1_2$1,2_7,3$1$5$19$19$11$9$10$10$10$10001_-1_-1_-1";
    EXPECT_EQ(monster.GetStringFightData(), text);

    MonsterInfo copy;
    // The empty ninth field means no held states but must keep its place. maxHp is 500 although
    // this species and level compute to 19, so the stats are taken from the text, while the
    // natures still come from the table.
    copy.InitByFight(nullptr, "42$1001$7$1$1$1$1$1_2$$1$5$500$20$11$9$10$10$10$10001_10003_-1_-1");
    EXPECT_EQ(copy.maxHp, 500);
    EXPECT_EQ(copy.curHp, 20);
    EXPECT_TRUE(copy.listAbState.empty());
    EXPECT_EQ(copy.listSkillInfo[1].id, 10003);
    EXPECT_EQ(copy.listNature, std::vector<int32_t>{1});
    EXPECT_EQ(copy.GetStringFightData(), "42$1001$7$1$1$1$1$1_2$$1$5$500$20$11$9$10$10$10$10001_10003_-1_-1");

    CapturedLog log;
    MonsterInfo rejected;
    rejected.InitByFight(nullptr, "42$1001$7");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "初始化信息出错，sData = 42$1001$7"));
    EXPECT_EQ(rejected.id, -1);
}

TEST_F(Monsters, DecompositionAddsTheBonusFromOneHundredFifty) {
    struct Case {
        int32_t speedValue;
        const char* stored;
        const char* reward;
    };
    // The sum runs over all six attribute values: five at 25 plus a speed of 24 make 149 and no
    // bonus, and one point more adds one 20112. A reward that already holds the item grows from 2
    // to 3 in its place.
    const Case cases[] = {
        {-1, "20001_2", "20001_2"},        // sum 149
        {0, "20001_2", "20001_2|20112_1"}, // sum 150
        {6, "20112_2|20001_1", "20112_3|20001_1"},
    };
    for (const Case& c : cases) {
        MonsterData data = Record(1, 1001, 1, 1, 1);
        data.attribute = Attributes(25);
        data.attribute->speed = 25 + c.speedValue;
        data.decReward = c.stored;
        MonsterInfo monster;
        monster.Init(nullptr, data);
        EXPECT_EQ(ItemModule::ListItemInfoToString(monster.GetDecomposReward()), c.reward) << c.speedValue;
        // The bonus goes into the returned list alone; stored in listDecReward, it would be added
        // again on the next call.
        EXPECT_EQ(ItemModule::ListItemInfoToString(monster.listDecReward), c.stored);
    }
}

TEST_F(Monsters, DamageEstimate) {
    // The lowest draw pins the random factor to the 217 in the 217 / 255 of the sums below.
    Common::SetRandomGenerator([](int32_t min, int32_t) { return min; });
    MonsterInfo attacker;
    attacker.Init(nullptr, Record(1, 1001, 1, 1, 1));
    MonsterInfo target;
    target.Init(nullptr, Record(2, 1001, 1, 1, 1));
    SkillInfo physical;
    physical.Init(10001);
    SkillInfo special;
    special.Init(10003);
    SkillInfo status;
    status.Init(10004);
    // 217 * (11 * (3.6 * 40) / 9 / 50 + 2) / 255 with the same-nature bonus 1.5 and multiplier 1
    EXPECT_NEAR(GameMath::MathHitNum(attacker, target, physical), 7.04612f, 1e-4);
    // 217 * (10 * (3.6 * 60) / 10 / 50 + 2) / 255 with no bonus and multiplier 2 against nature 1
    EXPECT_NEAR(GameMath::MathHitNum(attacker, target, special), 10.7564f, 1e-3);
    EXPECT_EQ(GameMath::MathHitNum(attacker, target, status), 0.0f);
}

TEST_F(Monsters, BestSkillIsTheStrongestOrTheFallback) {
    MonsterData data = Record(1, 1001, 1, 30, 1);
    data.listSkillId = {10004, 10001, 10006, -1};
    MonsterInfo attacker;
    attacker.Init(nullptr, data);
    FightMonsterInfo enemy;
    MonsterInfo target;
    target.Init(nullptr, Record(2, 1001, 1, 30, 1));
    enemy.Init(&target, 0);
    // The estimate has a random factor, so the choice must hold on each repeat. The margin is
    // wide: 10006 has power 120 at multiplier 2, against power 40 with the 1.5 bonus for 10001.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(attacker.GetAttSkillInfo(enemy).id, 10006);

    // The one skill left deals no damage. The answer is then 10002, which the monster does not
    // own, with the 20 PP of that row, and the error identifies the monster by its battle text.
    data.listSkillId = {10004, -1};
    MonsterInfo helpless;
    helpless.Init(nullptr, data);
    CapturedLog log;
    const SkillInfo fallback = helpless.GetAttSkillInfo(enemy);
    EXPECT_EQ(fallback.id, 10002);
    EXPECT_EQ(fallback.curPP, 20);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Error,没有可用技能, GetStringFightData = " + helpless.GetStringFightData()));
}

TEST_F(Monsters, SkillSlotsFallBackAndShowTheirFigures) {
    SkillInfo unknown;
    // An id without a row is kept as it is, but the figures come from row 10002: 20 PP, and a pro
    // of -1 that shows as dashes.
    unknown.Init(55555);
    EXPECT_EQ(unknown.id, 55555);
    EXPECT_EQ(unknown.curPP, 20);
    EXPECT_EQ(unknown.ProToString(), "--");

    struct Case {
        int32_t id;
        const char* pp;
        const char* type;
        const char* type2;
        const char* power;
        const char* pro;
    };
    const Case cases[] = {
        {-1, "", "", "", "", ""},
        {10001, "35/35", "物", "物攻", "40", "100"},
        {10003, "15/15", "特", "特攻", "60", "90"},
        {10004, "10/10", "变", "变化", "--", "--"},
    };
    for (const Case& c : cases) {
        SkillInfo slot;
        slot.Init(c.id);
        EXPECT_EQ(slot.PPToString(), c.pp) << c.id;
        EXPECT_EQ(slot.AttTypeToString(), c.type) << c.id;
        EXPECT_EQ(slot.AttTypeToString2(), c.type2) << c.id;
        EXPECT_EQ(slot.AttPerToString(), c.power) << c.id;
        EXPECT_EQ(slot.ProToString(), c.pro) << c.id;
    }

    // With no rows at all the fallback fails as well, which is why the error names 10002 and not
    // the 10001 asked for.
    tables.listSkillInfoJson.clear();
    CapturedLog log;
    SkillInfo lost;
    lost.Init(10001);
    EXPECT_EQ(lost.curPP, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "技能出错 id_skill = 10002"));
}

TEST_F(Monsters, NatureLabels) {
    MonsterInfo monster;
    monster.Init(nullptr, Record(1, 1002, 1, 1, 1));
    // The colour comes from the nature row and the name from the language table in English. Two
    // spaces follow each label, the last one included.
    EXPECT_EQ(monster.NatureToShowString(), "<color=#ff0000>Fire</color>  <color=#0000ff>Water</color>  ");
}

} // namespace

namespace {

class Characters : public StateTables {};

TEST_F(Characters, RandomCharacterIsAnyRowOrOneWithoutRows) {
    std::set<int32_t> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(Common::GetRandomCharacter());
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3}));
    tables.listCharacterInfoJson.clear();
    EXPECT_EQ(Common::GetRandomCharacter(), 1);
}

} // namespace
