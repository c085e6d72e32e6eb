/*
 * Binds the MonsterGroup document to typed rows: the reader finds the list by kListName, sizes the
 * vector behind Rows() and fills each row through the visitor made from the field list. The pos
 * and listMonsterData members stay the raw strings of the document; nothing here splits them.
 */
#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the MonsterGroup table: wild monster groups on the world map. Fields in document order; the
// reader fills them by name.
#define SB_MONSTER_GROUP_INFO_FIELDS(F)                                                                      \
    F(int32_t, id)                                                                                           \
    F(int32_t, mapId)                                                                                        \
    F(std::string, pos)                                                                                      \
    F(int32_t, showNum)                                                                                      \
    F(float, moveRadius)                                                                                     \
    F(float, showDis)                                                                                        \
    F(float, moveDis)                                                                                        \
    F(float, maxMoveDis)                                                                                     \
    F(std::string, modelName)                                                                                \
    F(std::string, listMonsterData)

// The float members also take whole numbers, so a showDis of 12 is read as 12.0f. The reverse
// fails: a mapId written as 2.0 refuses the whole document.
struct MonsterGroupInfoJsonItem {
    SB_MONSTER_GROUP_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_MONSTER_GROUP_INFO_FIELDS)
};

struct MonsterGroupInfoJson {
    static constexpr std::string_view kDocumentName = "monstergroupinfojson";
    // Must match the document's key exactly. When the key is absent, the reader returns an empty
    // table as a success, so a misspelling here raises no error.
    static constexpr std::string_view kListName = "listMonsterGroupInfoJson";
    using Row = MonsterGroupInfoJsonItem;

    std::vector<MonsterGroupInfoJsonItem> listMonsterGroupInfoJson;

    std::vector<MonsterGroupInfoJsonItem>& Rows() { return listMonsterGroupInfoJson; }
};
