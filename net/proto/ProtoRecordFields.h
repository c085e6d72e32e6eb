#pragma once

#include "net/proto/ProtoField.h"
#include "net/proto/ProtoRecords.h"

#include <tuple>

// RecordFields<T> of every record of the catalog: its properties as member pointers, in wire
// order. For the codec and what walks records field by field; costly to compile, so only they
// include it.

#define PROTO_INT(name) MakeProtoField(#name, &R::name),
#define PROTO_BOOL(name) MakeProtoField(#name, &R::name),
#define PROTO_STRING(name) MakeProtoField(#name, &R::name),
#define PROTO_RECORD(name, Type) MakeProtoField(#name, &R::name),
#define PROTO_INT_LIST(name) MakeProtoField(#name, &R::name),
#define PROTO_STRING_LIST(name) MakeProtoField(#name, &R::name),
#define PROTO_RECORD_LIST(name, Type) MakeProtoField(#name, &R::name),
#define PROTO_RECORD_FIELDS(Name, ...)                                                                       \
    template <> struct RecordFields<Name> {                                                                  \
        using R = Name;                                                                                      \
        static constexpr auto fields = std::tuple{__VA_ARGS__};                                              \
    };
#define PROTO_NESTED(Name, TagValue, PropertyList) PROTO_RECORD_FIELDS(Name, PropertyList)
#define PROTO_MESSAGE(Name, IdValue, PropertyList) PROTO_RECORD_FIELDS(Name, PropertyList)
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
#undef PROTO_RECORD_FIELDS
