/*
 * Pairs the Transmit document with its row type so that the shared reader can fill it without code
 * of its own for this table.
 */
#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the Transmit table: teleport points. Fields in document order; the reader fills them by name.
#define SB_TRANSMIT_INFO_FIELDS(F)                                                                           \
    F(int32_t, id)                                                                                           \
    F(int32_t, id_map)                                                                                       \
    F(std::string, pos)

struct TransmitInfoJsonItem {
    // A pos given as a JSON array is refused, since the member is a string and is stored unparsed.
    SB_TRANSMIT_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_TRANSMIT_INFO_FIELDS)
};

struct TransmitInfoJson {
    static constexpr std::string_view kDocumentName = "transmitinfojson";
    static constexpr std::string_view kListName = "listTransmitInfoJson";
    using Row = TransmitInfoJsonItem;

    std::vector<TransmitInfoJsonItem> listTransmitInfoJson;

    // Rows land here in document order, and the reader keeps rows that repeat an id.
    std::vector<TransmitInfoJsonItem>& Rows() { return listTransmitInfoJson; }
};
