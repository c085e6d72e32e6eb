/*
 * Declares the row and document types of the Effect table from one field list. After loading,
 * JsonModule keeps the rows and also passes them to its effect index builder when one is set.
 */
#pragma once

#include "config/TableRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of the Effect table: battle effects. Fields in document order; the reader fills them by name.
#define SB_EFFECT_INFO_FIELDS(F)                                                                             \
    F(int32_t, id)                                                                                           \
    F(std::string, effectName)                                                                               \
    F(int32_t, effectType)                                                                                   \
    F(float, delayTime)                                                                                      \
    F(float, doingTime)                                                                                      \
    F(float, deleteTime)

struct EffectInfoJsonItem {
    // Fields are filled by name, so a renamed field no longer picks up the old JSON member. In
    // FastTableReader a field without a member keeps its initial value.
    SB_EFFECT_INFO_FIELDS(SB_ROW_FIELD)
    SB_ROW_FIELD_VISITOR(SB_EFFECT_INFO_FIELDS)
};

struct EffectInfoJson {
    static constexpr std::string_view kDocumentName = "effectinfojson";
    static constexpr std::string_view kListName = "listEffectInfoJson";
    using Row = EffectInfoJsonItem;

    std::vector<EffectInfoJsonItem> listEffectInfoJson;

    // The reference is mutable because FastTableReader sizes and fills the list through it, and
    // JsonModule moves the rows out.
    std::vector<EffectInfoJsonItem>& Rows() { return listEffectInfoJson; }
};
