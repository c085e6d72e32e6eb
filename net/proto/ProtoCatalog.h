#pragma once

#include "net/proto/IProtoRecord.h"
#include "net/proto/NetTag.h"
#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

// A record type of the catalog, for lookups by name, id or tag.
struct ProtoRecordInfo {
    std::string_view name;
    NetTag tag = NetTag::tag_default;
    // The message id; empty for nested records.
    std::optional<uint16_t> id;
    std::unique_ptr<IProtoRecord> (*create)() = nullptr;
};

class ProtoCatalog {
public:
    static std::span<const ProtoRecordInfo> Messages();
    static std::span<const ProtoRecordInfo> NestedRecords();
    static const ProtoRecordInfo* FindMessage(std::string_view name);
    static const ProtoRecordInfo* FindMessage(uint16_t id);
    static const ProtoRecordInfo* FindNested(NetTag tag);

    // Calls f(std::type_identity<T>{}) for every message record type, in catalog order.
    template <class F> static void ForEachMessageType(F&& f);
    template <class F> static void ForEachNestedType(F&& f);
};

template <class F> void ProtoCatalog::ForEachMessageType(F&& f) {
#define PROTO_NESTED(Name, TagValue, PropertyList)
#define PROTO_MESSAGE(Name, IdValue, PropertyList) f(std::type_identity<Name>{});
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
}

template <class F> void ProtoCatalog::ForEachNestedType(F&& f) {
#define PROTO_NESTED(Name, TagValue, PropertyList) f(std::type_identity<Name>{});
#define PROTO_MESSAGE(Name, IdValue, PropertyList)
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
}
