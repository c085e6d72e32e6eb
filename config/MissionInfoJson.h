/*
 * Describes the Mission table to the JSON reader. The field list expands into both the members and
 * the visitor of the row struct, while the document struct supplies the names and the row vector
 * the reader works with.
 */
#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the Mission table: missions. Fields in document order; the reader fills them by name.
#define SB_MISSION_INFO_FIELDS(F)                                                                            \
    F(int32_t, id)                                                                                           \
    F(int32_t, mission_type)                                                                                 \
    F(int32_t, type)                                                                                         \
    F(int32_t, isShow)                                                                                       \
    F(int32_t, id_item)                                                                                      \
    F(int32_t, num_finish)                                                                                   \
    F(int32_t, num_daily)                                                                                    \
    F(std::string, listReward)

struct MissionInfoJsonItem {
    // Members are value-initialised, so a key absent from a row leaves 0 or an empty string and
    // raises no error.
    SB_MISSION_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_MISSION_INFO_FIELDS)
};

struct MissionInfoJson {
    // Starts each error message: a num_daily of "3" in the third row is reported as
    // missioninfojson: listMissionInfoJson[2].num_daily: expected a 32-bit integer, found string
    // "3".
    static constexpr std::string_view kDocumentName = "missioninfojson";
    static constexpr std::string_view kListName = "listMissionInfoJson";
    using Row = MissionInfoJsonItem;

    std::vector<MissionInfoJsonItem> listMissionInfoJson;

    std::vector<MissionInfoJsonItem>& Rows() { return listMissionInfoJson; }
};
