#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the AbState table: abnormal states, keyed by the MonsterAbState value. Fields in document order;
// the reader fills them by name.
#define SB_AB_STATE_INFO_FIELDS(F)                                                                           \
    F(int32_t, id)                                                                                           \
    F(int32_t, idL_name)                                                                                     \
    F(std::string, name)                                                                                     \
    F(std::string, color)

struct AbStateInfoJsonItem {
    SB_AB_STATE_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_AB_STATE_INFO_FIELDS)
};

struct AbStateInfoJson {
    static constexpr std::string_view kDocumentName = "abstateinfojson";
    static constexpr std::string_view kListName = "listAbStateInfoJson";
    using Row = AbStateInfoJsonItem;

    std::vector<AbStateInfoJsonItem> listAbStateInfoJson;

    std::vector<AbStateInfoJsonItem>& Rows() { return listAbStateInfoJson; }
};
