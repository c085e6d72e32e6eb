/*
 * Describes a JSON table of arena opponents as a row struct and a document struct that holds the
 * rows, so code can work through Row and Rows() without naming the list.
 */
#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the ArenaNpc table: computer-controlled arena opponents. Fields in document order; the reader
// fills them by name.
#define SB_ARENA_NPC_INFO_FIELDS(F)                                                                          \
    F(int32_t, id)                                                                                           \
    F(int32_t, score)                                                                                        \
    F(std::string, listFMData)

struct ArenaNpcInfoJsonItem {
    // listFMData stays plain text at this level; nothing here splits or checks it.
    SB_ARENA_NPC_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_ARENA_NPC_INFO_FIELDS)
};

struct ArenaNpcInfoJson {
    static constexpr std::string_view kDocumentName = "arenanpcinfojson";
    // Spelled exactly like the vector member below; keep the two in step when renaming.
    static constexpr std::string_view kListName = "listArenaNpcInfoJson";
    using Row = ArenaNpcInfoJsonItem;

    std::vector<ArenaNpcInfoJsonItem> listArenaNpcInfoJson;

    std::vector<ArenaNpcInfoJsonItem>& Rows() { return listArenaNpcInfoJson; }
};
