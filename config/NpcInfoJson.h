/*
 * Supplies the Npc table's row type, document names and row storage to the generic reader, with
 * the members and the visitor made from one field list.
 */
#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the Npc table: NPCs of the world map. Fields in document order; the reader fills them by name.
#define SB_NPC_INFO_FIELDS(F)                                                                                \
    F(int32_t, id)                                                                                           \
    F(int32_t, idL_name)                                                                                     \
    F(int32_t, id_monster)                                                                                   \
    F(int32_t, type)                                                                                         \
    F(int32_t, type_num)                                                                                     \
    F(std::string, listDialogId)                                                                             \
    F(std::string, listFinishDialogId)                                                                       \
    F(std::string, listMonsterInfo)

struct NpcInfoJsonItem {
    // The three list members are strings, not vectors. A JSON array such as [101,102] in
    // listDialogId refuses the document with "expected a string, found array [101,102]"; the text
    // has to be split by whoever uses it.
    SB_NPC_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_NPC_INFO_FIELDS)
};

struct NpcInfoJson {
    static constexpr std::string_view kDocumentName = "npcinfojson";
    // Serves as the lookup key in the root object and as the row prefix in error messages.
    static constexpr std::string_view kListName = "listNpcInfoJson";
    using Row = NpcInfoJsonItem;

    std::vector<NpcInfoJsonItem> listNpcInfoJson;

    std::vector<NpcInfoJsonItem>& Rows() { return listNpcInfoJson; }
};
