#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the Ad table: rewarded advertisements, keyed by the AdType value. Fields in document order; the
// reader fills them by name.
#define SB_AD_INFO_FIELDS(F)                                                                                 \
    F(int32_t, id)                                                                                           \
    F(int32_t, ad_type)                                                                                      \
    F(int32_t, use_diamond)                                                                                  \
    F(int32_t, max_num)                                                                                      \
    F(std::string, reward)

struct AdInfoJsonItem {
    SB_AD_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_AD_INFO_FIELDS)
};

struct AdInfoJson {
    static constexpr std::string_view kDocumentName = "adinfojson";
    static constexpr std::string_view kListName = "listAdInfoJson";
    using Row = AdInfoJsonItem;

    std::vector<AdInfoJsonItem> listAdInfoJson;

    std::vector<AdInfoJsonItem>& Rows() { return listAdInfoJson; }
};
