/*
 * Gives the Monster document its typed form, one struct for a row and one for the list. The macro
 * is the single place where fields are named: each name becomes both the C++ member and the JSON
 * key the visitor looks up. Renaming a member therefore also changes the key, and data that still
 * uses the old key is ignored without an error.
 */
#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the Monster table: monster species. Fields in document order; the reader fills them by name.
#define SB_MONSTER_INFO_FIELDS(F)                                                                            \
    F(int32_t, id)                                                                                           \
    F(int32_t, idL_name)                                                                                     \
    F(std::string, modelName)                                                                                \
    F(float, modelHeight)                                                                                    \
    F(float, modelScale)                                                                                     \
    F(std::string, iconName)                                                                                 \
    F(float, moveSpeed)                                                                                      \
    F(float, wildRunSpeed)                                                                                   \
    F(std::string, camera3dPos)                                                                              \
    F(float, y_lookat3d)                                                                                     \
    F(std::string, nature)                                                                                   \
    F(std::string, characteristic)                                                                           \
    F(std::string, character)                                                                                \
    F(std::string, raceInfo)                                                                                 \
    F(std::string, listLevelSkill)                                                                           \
    F(int32_t, id_exchange)                                                                                  \
    F(std::string, exchangeNum)

// An absent number becomes 0 whatever the field means, so a row without modelScale has a scale of
// 0, not 1. Code that needs another default has to apply it after loading.
struct MonsterInfoJsonItem {
    // Listed compound values such as listLevelSkill and exchangeNum are declared as strings, so
    // the document must hold them as JSON strings; an array or a bare number there is a type
    // error.
    SB_MONSTER_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_MONSTER_INFO_FIELDS)
};

struct MonsterInfoJson {
    static constexpr std::string_view kDocumentName = "monsterinfojson";
    static constexpr std::string_view kListName = "listMonsterInfoJson";
    using Row = MonsterInfoJsonItem;

    std::vector<MonsterInfoJsonItem> listMonsterInfoJson;

    // Returns a writable reference because the reader resizes the vector to the list's length
    // first and then fills the rows in place by index, which keeps file order.
    std::vector<MonsterInfoJsonItem>& Rows() { return listMonsterInfoJson; }
};
