#pragma once

#include <cstdint>

// Message ids, as written in the frame header.
enum class ProtoDefine : uint16_t {
#define PROTO_NESTED(Name, TagValue, PropertyList)
#define PROTO_MESSAGE(Name, IdValue, PropertyList) Name = IdValue,
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
};
