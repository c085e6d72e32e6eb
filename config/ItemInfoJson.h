/*
 * Declares the row and document types of the Item table from one field list. JsonModule loads the
 * rows, then finds them singly by id or in groups by itemType.
 */
#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the Item table: items. Fields in document order; the reader fills them by name.
#define SB_ITEM_INFO_FIELDS(F)                                                                               \
    F(int32_t, id)                                                                                           \
    F(int32_t, idL_name)                                                                                     \
    F(int32_t, itemType)                                                                                     \
    F(int32_t, quality)                                                                                      \
    F(int32_t, idL_des)                                                                                      \
    F(float, value)                                                                                          \
    F(std::string, iconName)                                                                                 \
    F(int32_t, stack)                                                                                        \
    F(int32_t, isBagUse)

struct ItemInfoJsonItem {
    // The declared type decides which JSON FastTableReader accepts: value may be written as 5 or
    // 5.5, while isBagUse must be an integer, so true or false is refused there.
    SB_ITEM_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_ITEM_INFO_FIELDS)
};

struct ItemInfoJson {
    // JsonModule builds the file name from this, giving json/iteminfojson.bundle3d under the data
    // directory.
    static constexpr std::string_view kDocumentName = "iteminfojson";
    static constexpr std::string_view kListName = "listItemInfoJson";
    using Row = ItemInfoJsonItem;

    // Rows keep the order of the JSON array, which is also the order in which a search by itemType
    // returns them.
    std::vector<ItemInfoJsonItem> listItemInfoJson;

    std::vector<ItemInfoJsonItem>& Rows() { return listItemInfoJson; }
};
