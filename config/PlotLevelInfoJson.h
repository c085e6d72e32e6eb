/*
 * Lets the generic reader load the PlotLevel document, whose two list fields are real JSON arrays
 * and become vectors.
 */
#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the PlotLevel table: story levels. Fields in document order; the reader fills them by name.
#define SB_PLOT_LEVEL_INFO_FIELDS(F)                                                                         \
    F(int32_t, id)                                                                                           \
    F(int32_t, fight_type)                                                                                   \
    F(std::vector<int32_t>, listNpcId)                                                                       \
    F(std::vector<std::string>, listReward)

struct PlotLevelInfoJsonItem {
    // One bad element refuses the whole array, and the error names the field but not the element:
    // [3,"4"] in listNpcId gives "expected an array of 32-bit integers, found array [3,"4"]". A
    // missing list and an empty one both end as an empty vector.
    SB_PLOT_LEVEL_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_PLOT_LEVEL_INFO_FIELDS)
};

struct PlotLevelInfoJson {
    static constexpr std::string_view kDocumentName = "plotlevelinfojson";
    static constexpr std::string_view kListName = "listPlotLevelInfoJson";
    using Row = PlotLevelInfoJsonItem;

    std::vector<PlotLevelInfoJsonItem> listPlotLevelInfoJson;

    std::vector<PlotLevelInfoJsonItem>& Rows() { return listPlotLevelInfoJson; }
};
