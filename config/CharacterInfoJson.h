/*
 * Declares the row and document types of the Character table from a single field list. The names
 * here tie the types to the stored data: one selects the package to open, the other the JSON array
 * whose elements become rows.
 */
#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the Character table: monster characters, each favouring one stat. Fields in document order; the
// reader fills them by name.
#define SB_CHARACTER_INFO_FIELDS(F)                                                                          \
    F(int32_t, id)                                                                                           \
    F(int32_t, idL_name)                                                                                     \
    F(std::string, name)                                                                                     \
    F(int32_t, index_up)                                                                                     \
    F(int32_t, index_down)

struct CharacterInfoJsonItem {
    // The same list also feeds the visitor on the next line, so a field added to it becomes both a
    // member and something the reader fills.
    SB_CHARACTER_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_CHARACTER_INFO_FIELDS)
};

struct CharacterInfoJson {
    static constexpr std::string_view kDocumentName = "characterinfojson";
    // Compared exactly, case included; FastTableReader takes a document without this member as an
    // empty table, not as an error.
    static constexpr std::string_view kListName = "listCharacterInfoJson";
    using Row = CharacterInfoJsonItem;

    std::vector<CharacterInfoJsonItem> listCharacterInfoJson;

    std::vector<CharacterInfoJsonItem>& Rows() { return listCharacterInfoJson; }
};
