#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the Language table: texts in Chinese and English. Fields in document order; the reader fills
// them by name.
#define SB_LANGUAGE_INFO_FIELDS(F)                                                                           \
    F(int32_t, id)                                                                                           \
    F(std::string, str_CN)                                                                                   \
    F(std::string, str_EN)

struct LanguageInfoJsonItem {
    SB_LANGUAGE_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_LANGUAGE_INFO_FIELDS)
};

struct LanguageInfoJson {
    static constexpr std::string_view kDocumentName = "languageinfojson";
    static constexpr std::string_view kListName = "listLanguageInfoJson";
    using Row = LanguageInfoJsonItem;

    std::vector<LanguageInfoJsonItem> listLanguageInfoJson;

    std::vector<LanguageInfoJsonItem>& Rows() { return listLanguageInfoJson; }
};
