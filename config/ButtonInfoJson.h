#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string_view>
#include <vector>

// One row of the Button table: buttons offered in NPC dialogs. Fields in document order; the reader fills
// them by name.
#define SB_BUTTON_INFO_FIELDS(F)                                                                             \
    F(int32_t, id)                                                                                           \
    F(int32_t, idL_name)                                                                                     \
    F(int32_t, type)

struct ButtonInfoJsonItem {
    SB_BUTTON_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_BUTTON_INFO_FIELDS)
};

struct ButtonInfoJson {
    static constexpr std::string_view kDocumentName = "buttoninfojson";
    static constexpr std::string_view kListName = "listButtonInfoJson";
    using Row = ButtonInfoJsonItem;

    std::vector<ButtonInfoJsonItem> listButtonInfoJson;

    std::vector<ButtonInfoJsonItem>& Rows() { return listButtonInfoJson; }
};
