#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the Dialog table: one page of NPC dialog. Fields in document order; the reader fills them by
// name.
#define SB_DIALOG_INFO_FIELDS(F)                                                                             \
    F(int32_t, id)                                                                                           \
    F(int32_t, idL_name)                                                                                     \
    F(int32_t, idL_des)                                                                                      \
    F(std::string, str_button)

struct DialogInfoJsonItem {
    SB_DIALOG_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_DIALOG_INFO_FIELDS)
};

struct DialogInfoJson {
    static constexpr std::string_view kDocumentName = "dialoginfojson";
    static constexpr std::string_view kListName = "listDialogInfoJson";
    using Row = DialogInfoJsonItem;

    std::vector<DialogInfoJsonItem> listDialogInfoJson;

    std::vector<DialogInfoJsonItem>& Rows() { return listDialogInfoJson; }
};
