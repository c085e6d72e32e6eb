#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the Nature table: natures, the elemental kinds of monsters and skills. Fields in document order;
// the reader fills them by name.
#define SB_NATURE_INFO_FIELDS(F)                                                                             \
    F(int32_t, id)                                                                                           \
    F(int32_t, idL_name)                                                                                     \
    F(std::string, listDefPer)                                                                               \
    F(std::string, color)

struct NatureInfoJsonItem {
    SB_NATURE_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_NATURE_INFO_FIELDS)
};

struct NatureInfoJson {
    static constexpr std::string_view kDocumentName = "natureinfojson";
    static constexpr std::string_view kListName = "listNatureInfoJson";
    using Row = NatureInfoJsonItem;

    std::vector<NatureInfoJsonItem> listNatureInfoJson;

    std::vector<NatureInfoJsonItem>& Rows() { return listNatureInfoJson; }
};
