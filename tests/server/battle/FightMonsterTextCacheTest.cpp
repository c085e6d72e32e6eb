/*
 * Checks that the text FightMonsterTextCache returns equals what GetStringFightMonsterData writes
 * for the same monster at that moment. The first test changes the fixture's monster step by step
 * and asks for slot 0 after each change, so a step the cache fails to notice leaves an old text
 * that differs. The second test moves two monsters and an empty one between slots to show that a
 * kept text follows both the slot and the monster.
 */
#include "BattleTables.h"

#include "server/battle/FightMonsterTextCache.h"

#include "state/RoleInfo.h"

#include <functional>
#include <limits>
#include <memory>

namespace {

class FightMonsterTextCacheTest : public BattleTables {
protected:
    FightMonsterTextCacheTest() {
        auto monster = std::make_unique<MonsterInfo>();
        monster->Init(&role, Monster(101, kFire, {kEmberBite, kTackle}));
        fm.Init(std::move(monster), 2);
        // Standing at position 1 from the start makes the later step to position 0 a real change.
        fm.SetFightPos(1, false);
    }

    // The monster is given this role's address, so role is declared before fm: members are
    // destroyed in reverse order, and the role outlives the monster.
    RoleInfo role;
    FightMonsterInfo fm;
    FightMonsterTextCache cache;
};

// Each change touches one value the text shows; a kept text that missed it would go out stale.
TEST_F(FightMonsterTextCacheTest, EveryValueTheTextShowsIsWrittenAnew) {
    using Change = std::function<void(FightMonsterInfo&)>;
    // The steps build on each other and run in this order on one monster; those that use
    // listAbState.back() need the state pushed before them. Many write the fields directly, so the
    // cache cannot count on a setter being called. The step from 0.0f to -0.0f matters because the
    // two compare equal with ==, although their written forms can differ.
    const std::pair<const char*, Change> changes[] = {
        {"hit points", [](FightMonsterInfo& f) { f.monsterInfo->ChangeCurHp(-7); }},
        {"a state taken",
         [](FightMonsterInfo& f) {
             // The state starts as id 5 with count 2; the following steps lower the count to 1,
             // turn the id into 4 and then empty the list.
             MonsterAbStateData sleep;
             sleep.id = 5;
             sleep.num = 2;
             f.monsterInfo->listAbState.push_back(sleep);
         }},
        {"a state's count", [](FightMonsterInfo& f) { --f.monsterInfo->listAbState.back().num; }},
        {"a state's kind", [](FightMonsterInfo& f) { f.monsterInfo->listAbState.back().id = 4; }},
        {"a state lost", [](FightMonsterInfo& f) { f.monsterInfo->listAbState.clear(); }},
        {"a fractional stat", [](FightMonsterInfo& f) { f.monsterInfo->att = 22.5f; }},
        {"a zero stat", [](FightMonsterInfo& f) { f.monsterInfo->speed = 0.0f; }},
        {"a negative zero", [](FightMonsterInfo& f) { f.monsterInfo->speed = -0.0f; }},
        {"every other stat",
         [](FightMonsterInfo& f) {
             f.monsterInfo->def += 1;
             f.monsterInfo->satt += 1;
             f.monsterInfo->sdef += 1;
         }},
        {"the level, experience and most hit points",
         [](FightMonsterInfo& f) {
             ++f.monsterInfo->level;
             f.monsterInfo->exp += 30;
             f.monsterInfo->maxHp += 4;
         }},
        {"a skill learnt", [](FightMonsterInfo& f) { f.monsterInfo->listSkillInfo[2].Init(kScorch); }},
        {"a skill dropped", [](FightMonsterInfo& f) { f.monsterInfo->listSkillInfo.pop_back(); }},
        {"the monster's ids",
         [](FightMonsterInfo& f) {
             f.monsterInfo->id = 102;
             f.monsterInfo->id_monster = kWater;
             f.monsterInfo->id_info = 8;
             f.monsterInfo->id_quality = 2;
             f.monsterInfo->id_stage = 2;
             f.monsterInfo->id_characteristic = 2;
             f.monsterInfo->id_character = 3;
         }},
        {"the team place",
         [](FightMonsterInfo& f) {
             f.monsterInfo->state = MonsterState::Nomal;
             f.monsterInfo->num_state = 4;
         }},
        {"the field position", [](FightMonsterInfo& f) { f.SetFightPos(0, true); }},
        {"the slot", [](FightMonsterInfo& f) { f.SetPos(3); }},
        {"the side", [](FightMonsterInfo& f) { f.SetTeam(Team::Team_2); }},
        {"the stand's sign", [](FightMonsterInfo& f) { f.SetIsPositive(true); }},
        {"a choice", [](FightMonsterInfo& f) { f.SetChoose(kTackle, "-1"); }},
        {"the choice's detail only", [](FightMonsterInfo& f) { f.SetChoose(kTackle, "1_20002"); }},
        {"the choice cleared", [](FightMonsterInfo& f) { f.SetChoose(-1, ""); }},
        {"the largest numbers",
         [](FightMonsterInfo& f) {
             // The smallest int32_t takes 11 characters, the longest such a number can be, and it
             // has no positive counterpart, which catches a writer that negates first.
             f.monsterInfo->curHp = std::numeric_limits<int32_t>::min();
             f.monsterInfo->exp = std::numeric_limits<int32_t>::max();
         }},
    };
    // This first call fills slot 0, so the first change already meets a kept text and not an
    // unused slot.
    ASSERT_EQ(cache.TextOf(0, fm), fm.GetStringFightMonsterData());
    for (const auto& [what, change] : changes) {
        change(fm);
        // The first call has to notice the change; the second, with nothing changed in between,
        // has to return the same correct text again.
        EXPECT_EQ(cache.TextOf(0, fm), fm.GetStringFightMonsterData()) << what;
        EXPECT_EQ(cache.TextOf(0, fm), fm.GetStringFightMonsterData()) << what << ", asked again";
    }
}

TEST_F(FightMonsterTextCacheTest, EachSlotKeepsTheTextOfItsOwnMonster) {
    FightMonsterInfo other;
    auto monster = std::make_unique<MonsterInfo>();
    monster->Init(&role, Monster(-1, kPlain, {kTackle}));
    other.Init(std::move(monster), 0);
    const std::string mine = fm.GetStringFightMonsterData();
    const std::string theirs = other.GetStringFightMonsterData();
    // If the two texts were equal, the checks below could not tell one slot or monster from the
    // other.
    ASSERT_NE(mine, theirs);
    EXPECT_EQ(cache.TextOf(0, fm), mine);
    EXPECT_EQ(cache.TextOf(1, other), theirs);
    // Filling slot 1 must not have disturbed slot 0.
    EXPECT_EQ(cache.TextOf(0, fm), mine);
    EXPECT_EQ(cache.TextOf(0, other), theirs) << "another monster in a slot is written anew";

    // No Init is called, so this one holds no monster. The cache has to cope with going from a
    // monster to none and, in the last check, back again.
    FightMonsterInfo empty;
    EXPECT_EQ(cache.TextOf(0, empty), empty.GetStringFightMonsterData());
    EXPECT_EQ(cache.TextOf(0, other), theirs);
}

} // namespace
