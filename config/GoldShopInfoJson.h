#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string_view>
#include <vector>

// One row of the GoldShop table: gold shop offers. Fields in document order; the reader fills them by name.
#define SB_GOLD_SHOP_INFO_FIELDS(F)                                                                          \
    F(int32_t, id)                                                                                           \
    F(int32_t, id_item)                                                                                      \
    F(int32_t, money)

struct GoldShopInfoJsonItem {
    SB_GOLD_SHOP_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_GOLD_SHOP_INFO_FIELDS)
};

struct GoldShopInfoJson {
    static constexpr std::string_view kDocumentName = "goldshopinfojson";
    static constexpr std::string_view kListName = "listGoldShopInfoJson";
    using Row = GoldShopInfoJsonItem;

    std::vector<GoldShopInfoJsonItem> listGoldShopInfoJson;

    std::vector<GoldShopInfoJsonItem>& Rows() { return listGoldShopInfoJson; }
};
