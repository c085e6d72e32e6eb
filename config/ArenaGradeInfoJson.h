/*
 * Ties one JSON table's row type to the document and list names it is read under, with a single
 * field list expanded twice inside the row.
 */
#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the ArenaGrade table: arena grades, from 0. Fields in document order; the reader fills them by
// name.
#define SB_ARENA_GRADE_INFO_FIELDS(F)                                                                        \
    F(int32_t, id)                                                                                           \
    F(std::string, name)                                                                                     \
    F(std::string, img_name)

struct ArenaGradeInfoJsonItem {
    // Both expansions take the same list, so a field added there reaches the members and the
    // visitor together.
    SB_ARENA_GRADE_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_ARENA_GRADE_INFO_FIELDS)
};

struct ArenaGradeInfoJson {
    static constexpr std::string_view kDocumentName = "arenagradeinfojson";
    static constexpr std::string_view kListName = "listArenaGradeInfoJson";
    using Row = ArenaGradeInfoJsonItem;

    std::vector<ArenaGradeInfoJsonItem> listArenaGradeInfoJson;

    // Returns the list itself, not a copy, so rows added through it stay in the document.
    std::vector<ArenaGradeInfoJsonItem>& Rows() { return listArenaGradeInfoJson; }
};
