#pragma once

#include "net/proto/NetTag.h"

#include <cstdint>
#include <string_view>

enum class PropertyKind : uint8_t { Int, Bool, String, Record, IntList, StringList, RecordList };

// One entry of a record's property list; its position in the list is its wire index.
struct ProtoProperty {
    std::string_view name;
    PropertyKind kind = PropertyKind::Int;
    // The nested record type of a Record or RecordList property.
    NetTag recordTag = NetTag::tag_default;
    std::string_view recordName;
};
