/*
 * Gives each test known tables, a known language and a known random sequence. The constructor sets
 * the shared state and fills the rows, the test body runs against them and may alter them, and the
 * destructor resets language and generator. Many expected numbers in the tests are computed from
 * these rows, so editing a row means working those numbers out again.
 */
#pragma once

#include "config/JsonModule.h"
#include "config/LanguageSetting.h"
#include "state/Common.h"

#include <gtest/gtest.h>

// A small, hand-made set of tables the state tests run against, installed as the table instance
// while the fixture lives; the shared generator is seeded so every run draws the same.
class StateTables : public ::testing::Test {
protected:
    StateTables() {
        Common::SeedRandom(20261223);
        LanguageSetting::SetLanguage(SystemLanguage::English);
        // A position in listDefPer is the id of the attacking nature, 0 to 10. Row 1 has one value
        // too many and row 2 stops after three, so both lengths are covered.
        tables.listNatureInfoJson = {
            {.id = 0, .idL_name = 500, .listDefPer = "1_1_1_1_1_1_1_1_1_1_1", .color = "#aaaaaa"},
            {.id = 1, .idL_name = 501, .listDefPer = "1_1_2_0.5_1_1_1_1_1_1_1_9", .color = "#ff0000"},
            {.id = 2, .idL_name = 502, .listDefPer = "0.5_2_0.5", .color = "#0000ff"},
        };
        tables.listCharacterInfoJson = {
            {.id = 1, .idL_name = 600, .index_up = 1, .index_down = 2},
            {.id = 2, .idL_name = 601, .index_up = 1, .index_down = 1},
            {.id = 3, .idL_name = 602, .index_up = 5, .index_down = 0},
        };
        // Tests count on the irregular entries: 10007 without a level, nature 9 without a row, and
        // a raceInfo of two values.
        tables.listMonsterInfoJson = {
            {.id = 1001,
             .idL_name = 700,
             .nature = "1",
             .raceInfo = "50_50_50_50_50_50",
             .listLevelSkill = "10001_1|10003_5|10004_10|10005_20|10006_30|10007"},
            {.id = 1002,
             .idL_name = 701,
             .nature = "1_2",
             .raceInfo = "80_60_70_90_100_50",
             .listLevelSkill = "10001_50|10003_60"},
            {.id = 1003, .idL_name = 702, .nature = "9", .raceInfo = "10_10", .listLevelSkill = ""},
        };
        // Row 10002 stands in when a skill id is unknown or no owned skill does damage, so it has
        // to stay.
        tables.listSkillInfoJson = {
            {.id = 10001, .idL_name = 800, .attPer = 40, .pro = 100, .pp = 35, .nature = 1, .attType = 1},
            {.id = 10002, .idL_name = 801, .attPer = 10, .pro = -1, .pp = 20, .nature = 0, .attType = 1},
            {.id = 10003, .idL_name = 802, .attPer = 60, .pro = 90, .pp = 15, .nature = 2, .attType = 2},
            {.id = 10004, .idL_name = 803, .attPer = -1, .pro = -1, .pp = 10, .nature = 0, .attType = 3},
            {.id = 10005, .idL_name = 804, .attPer = 80, .pro = 80, .pp = 10, .nature = 1, .attType = 1},
            {.id = 10006, .idL_name = 805, .attPer = 120, .pro = 70, .pp = 5, .nature = 2, .attType = 2},
        };
        tables.listItemInfoJson = {
            {.id = 1, .idL_name = 900, .itemType = 1, .stack = 1},
            {.id = 2, .idL_name = 901, .itemType = 1, .stack = 1},
            {.id = 20001, .idL_name = 902, .itemType = 41, .idL_des = 950, .value = 1.5f, .stack = 1},
            {.id = 20112, .idL_name = 903, .itemType = 102, .stack = 1},
            {.id = 30001, .idL_name = 904, .itemType = 100, .stack = 0},
            {.id = 91001, .idL_name = 905, .itemType = 91, .stack = 0},
            {.id = 94001, .idL_name = 906, .itemType = 94, .stack = 0},
        };
        tables.listNpcInfoJson = {
            {.id = 5001, .idL_name = 1000, .type = 200, .listMonsterInfo = "1001_5_1|1002_60_2"},
        };
        // The doubled backslash puts a backslash and an n into the text, not a line break.
        tables.listLanguageInfoJson = {
            {.id = 500, .str_CN = "普通", .str_EN = "Plain"},
            {.id = 501, .str_CN = "火", .str_EN = "Fire"},
            {.id = 502, .str_CN = "水", .str_EN = "Water"},
            {.id = 700, .str_CN = "火狐", .str_EN = "Firefox"},
            {.id = 950, .str_CN = "经验+{0}\\n可叠加", .str_EN = "Gives {0} exp\\nstacks"},
            {.id = 1000, .str_CN = "守门人", .str_EN = "Warden"},
        };
    }
    // Language and generator are global and outlive the fixture, so they are reset for whatever
    // runs next.
    ~StateTables() override {
        LanguageSetting::Reset();
        Common::SeedRandom(1);
    }

    // googletest builds a new fixture for each test, so a test may edit or clear rows without
    // affecting the next.
    JsonModule tables;
};
