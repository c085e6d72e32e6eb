#pragma once

#include <cstdint>

// The tag byte of an entry: the kind of its value, or the nested record type it holds.
enum class NetTag : uint8_t {
    tag_default = 0,
    tag_int = 1,
    tag_bool = 2,
    tag_string = 3,
    tag_list = 4,
#define PROTO_NESTED(Name, TagValue, PropertyList) Name = TagValue,
#define PROTO_MESSAGE(Name, IdValue, PropertyList)
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
};
