/*
 * Maps the MonsterStar document to rows that carry star where other tables have an id. The reader
 * treats star like any other integer: it checks neither that it is present nor that it is unique,
 * so a row without it loads with star 0.
 */
#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the MonsterStar table: star grades, keyed by star. Fields in document order; the reader fills
// them by name.
#define SB_MONSTER_STAR_INFO_FIELDS(F)                                                                       \
    F(int32_t, star)                                                                                         \
    F(int32_t, level_unlock)                                                                                 \
    F(int32_t, level_max)                                                                                    \
    F(std::string, useItem)                                                                                  \
    F(std::string, useMonster)                                                                               \
    F(int32_t, useGold)                                                                                      \
    F(std::string, decompose)

struct MonsterStarInfoJsonItem {
    // The cost members differ in type: useGold takes an integer, while useItem takes a string. A
    // useItem of 5 is refused with "expected a string, found number 5".
    SB_MONSTER_STAR_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_MONSTER_STAR_INFO_FIELDS)
};

struct MonsterStarInfoJson {
    static constexpr std::string_view kDocumentName = "monsterstarinfojson";
    static constexpr std::string_view kListName = "listMonsterStarInfoJson";
    using Row = MonsterStarInfoJsonItem;

    std::vector<MonsterStarInfoJsonItem> listMonsterStarInfoJson;

    std::vector<MonsterStarInfoJsonItem>& Rows() { return listMonsterStarInfoJson; }
};
