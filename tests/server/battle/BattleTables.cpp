/*
 * Fills the small tables and builds the monsters and setups on which the battle tests run. The
 * constructor writes the rows into the fixture's tables member, while Monster and Setup are static
 * and only assemble data whose ids have to match those rows. A test usually makes monsters with
 * Monster, passes them to Setup, and gives the tables and the result to a BattleDriver. Expected
 * values in the tests follow from these numbers, so changing a row can change results elsewhere.
 */
#include "BattleTables.h"

BattleTables::BattleTables() {
    // Each listDefPer string holds four factors, as many as there are natures, so a further nature
    // needs a further factor in every row. The 0 in the plain and ghost rows provides a pairing in
    // which a skill has no effect.
    tables.listNatureInfoJson = {
        {.id = 0, .idL_name = 500, .listDefPer = "1_1_1_0", .color = "#aaaaaa"},
        {.id = 1, .idL_name = 501, .listDefPer = "1_0.5_2_1", .color = "#ff0000"},
        {.id = 2, .idL_name = 502, .listDefPer = "1_0.5_0.5_1", .color = "#0000ff"},
        {.id = 3, .idL_name = 503, .listDefPer = "0_1_1_2", .color = "#888888"},
    };
    // Monster gives this one character to each monster it makes, so a change here shifts the stats
    // of them all.
    tables.listCharacterInfoJson = {{.id = 1, .idL_name = 600, .index_up = -1, .index_down = -1}};
    // The rows differ in nature only, except kSwift, whose last race value is 150 instead of 50.
    tables.listMonsterInfoJson = {
        {.id = kFire, .idL_name = 700, .nature = "1", .raceInfo = "50_50_50_50_50_50"},
        {.id = kWater, .idL_name = 701, .nature = "2", .raceInfo = "50_50_50_50_50_50"},
        {.id = kPlain, .idL_name = 702, .nature = "0", .raceInfo = "50_50_50_50_50_50"},
        {.id = kGhost, .idL_name = 703, .nature = "3", .raceInfo = "50_50_50_50_50_50"},
        {.id = kSwift, .idL_name = 704, .nature = "0", .raceInfo = "50_50_50_50_50_150"},
    };
    // The skills that inflict a state have pro and abPro at 100, because the state tests count on
    // the first use landing. Their abState is the id those tests look for, such as 5 for sleep and
    // 7 for confusion.
    tables.listSkillInfoJson = {
        {.id = kEmberBite, .targetType = 0, .attPer = 40, .pro = 100, .pp = 20, .nature = 1, .attType = 1},
        {.id = kTackle, .targetType = 0, .attPer = 30, .pro = -1, .pp = 30, .nature = 0, .attType = 1},
        {.id = kSplashJet, .targetType = 0, .attPer = 60, .pro = 100, .pp = 2, .nature = 2, .attType = 2},
        {.id = kSleepDust,
         .targetType = 0,
         .attPer = 0,
         .pro = 100,
         .abState = 5,
         .abPro = 100,
         .pp = 10,
         .nature = 0,
         .attType = 3},
        {.id = kPoisonSting,
         .targetType = 0,
         .attPer = 5,
         .pro = 100,
         .abState = 1,
         .abPro = 100,
         .pp = 10,
         .nature = 0,
         .attType = 1},
        {.id = kScorch,
         .targetType = 0,
         .attPer = 5,
         .pro = 100,
         .abState = 3,
         .abPro = 100,
         .pp = 10,
         .nature = 0,
         .attType = 2},
        {.id = kStatic,
         .targetType = 0,
         .attPer = 0,
         .pro = 100,
         .abState = 4,
         .abPro = 100,
         .pp = 10,
         .nature = 0,
         .attType = 3},
        {.id = kFrost,
         .targetType = 0,
         .attPer = 0,
         .pro = 100,
         .abState = 6,
         .abPro = 100,
         .pp = 10,
         .nature = 0,
         .attType = 3},
        {.id = kDaze,
         .targetType = 0,
         .attPer = 0,
         .pro = 100,
         .abState = 7,
         .abPro = 100,
         .pp = 10,
         .nature = 0,
         .attType = 3},
        {.id = kWildSwing, .targetType = 0, .attPer = 200, .pro = 0, .pp = 10, .nature = 0, .attType = 1},
        {.id = kFocus, .targetType = 4, .attPer = 0, .pro = -1, .pp = 99, .nature = 0, .attType = 3},
    };
    // The fraction in kPotion's value makes rounding visible: ClientPicture cuts 30.7 down to 30
    // hit points.
    tables.listItemInfoJson = {
        {.id = 1, .itemType = 1},
        {.id = kPotion, .itemType = 42, .value = 30.7f},
        {.id = kWeakCard, .itemType = 100, .value = 0.001f},
        {.id = kMasterCard, .itemType = 100, .value = 3},
        {.id = kPlainCard, .itemType = 100, .value = 1},
        {.id = kExpCandy, .itemType = 41, .value = 100},
        {.id = kBigPotion, .itemType = 42, .value = 100},
    };
    // A default monster has one star and level 10, so it has room for a single level before the
    // limit of 11.
    tables.listMonsterStarInfoJson = {
        {.star = 1, .level_max = 11},
        {.star = 2, .level_max = 30},
    };
}

MonsterData BattleTables::Monster(int32_t id, int32_t species, std::initializer_list<int32_t> skills,
                                  int32_t curHp, int32_t level, int32_t star) {
    MonsterData data;
    data.id = id;
    data.id_monster = species;
    data.id_quality = star;
    data.id_stage = 1;
    data.id_characteristic = 1;
    data.id_character = 1;
    data.level = level;
    data.curHp = curHp;
    // The attribute is optional and has to hold a value before the writes through -> below.
    data.attribute = MonsterAttribute{};
    data.attribute->hp = data.attribute->att = data.attribute->def = 31;
    data.attribute->satt = data.attribute->sdef = data.attribute->speed = 31;
    data.effort = MonsterEffort{};
    data.listSkillId = skills;
    // Fills up to four skill places with -1, so two skills become {10001, 10002, -1, -1}; a longer
    // list is left as it is.
    while (data.listSkillId.size() < 4)
        data.listSkillId.push_back(-1);
    return data;
}

BattleSetup BattleTables::Setup(FightType fightType, std::vector<MonsterData> mine,
                                std::vector<MonsterData> theirs, std::map<int32_t, int32_t> items,
                                uint64_t seed) {
    BattleSetup setup;
    setup.id_fight = 42;
    setup.fightType = fightType;
    setup.seed = seed;
    // Side 0 is the player's and side 1 the server's; only the player brings items.
    setup.sides[0].push_back(
        {.id_info = 7, .userName = "Rin", .monsters = std::move(mine), .items = std::move(items)});
    setup.sides[1].push_back({.id_info = 0,
                              .userName = "wild",
                              .isServerControlled = true,
                              .monsters = std::move(theirs),
                              .items = {}});
    // Answers 9001 whichever monster was caught, so a test can expect a fixed id without any
    // storage behind it.
    setup.keepCaughtMonster = [](const MonsterData&) { return 9001; };
    return setup;
}
