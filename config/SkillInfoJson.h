/*
 * Defines how the Skill document becomes rows in memory. The reader creates as many default rows
 * as the list has elements, then has each row's visitor offer its fields one by one with their
 * names. Values are checked for JSON type and numeric range only, so ids that refer to other
 * tables, such as idL_name, are taken as they are.
 */
#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the Skill table: skills. Fields in document order; the reader fills them by name.
#define SB_SKILL_INFO_FIELDS(F)                                                                              \
    F(int32_t, id)                                                                                           \
    F(int32_t, idL_name)                                                                                     \
    F(std::string, name)                                                                                     \
    F(int32_t, idL_des)                                                                                      \
    F(std::string, des)                                                                                      \
    F(int32_t, targetType)                                                                                   \
    F(int32_t, attPer)                                                                                       \
    F(int32_t, pro)                                                                                          \
    F(int32_t, abState)                                                                                      \
    F(int32_t, abPro)                                                                                        \
    F(int32_t, pp)                                                                                           \
    F(int32_t, nature)                                                                                       \
    F(int32_t, attType)                                                                                      \
    F(float, delayEnemyHitAni)                                                                               \
    F(std::string, listEffectId)

// The order of the field list decides which error is reported. Once a field fails, the visitor's
// remaining calls do nothing, so a row with a bad attPer and a bad pp names only attPer.
struct SkillInfoJsonItem {
    // Only delayEnemyHitAni may hold a fraction; an attPer of 1.5 is refused with "expected a
    // 32-bit integer, found number 1.5".
    SB_SKILL_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_SKILL_INFO_FIELDS)
};

struct SkillInfoJson {
    static constexpr std::string_view kDocumentName = "skillinfojson";
    static constexpr std::string_view kListName = "listSkillInfoJson";
    using Row = SkillInfoJsonItem;

    // Stays empty when the document has no such list, which counts as a successful read.
    std::vector<SkillInfoJsonItem> listSkillInfoJson;

    std::vector<SkillInfoJsonItem>& Rows() { return listSkillInfoJson; }
};
