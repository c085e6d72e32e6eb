#pragma once

#include "net/proto/IProtoRecord.h"
#include "net/proto/NetTag.h"
#include "net/proto/ProtoDefine.h"
#include "net/proto/ProtoField.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// Every record of the catalog as a plain struct, fields in wire order.

#define PROTO_RECORD_MEMBERS(Name)                                                                           \
    static constexpr std::string_view RecordName = #Name;                                                    \
    std::string_view TypeName() const override;                                                              \
    NetTag GetTag() const override;                                                                          \
    std::span<const ProtoProperty> Properties() const override;                                              \
    std::unique_ptr<IProtoRecord> Clone() const override;                                                    \
    size_t PayloadSize() const override;                                                                     \
    uint8_t* WritePayload(uint8_t* out) const override;                                                      \
    void DecodeEntry(const ProtoEntry& entry) override;

#define PROTO_INT(name) int32_t name = 0;
#define PROTO_BOOL(name) bool name = false;
#define PROTO_STRING(name) std::optional<std::string> name;
#define PROTO_RECORD(name, Type) std::optional<Type> name;
#define PROTO_INT_LIST(name) std::vector<int32_t> name;
#define PROTO_STRING_LIST(name) std::vector<std::string> name;
#define PROTO_RECORD_LIST(name, Type) std::vector<Type> name;
#define PROTO_NESTED(Name, TagValue, PropertyList)                                                           \
    struct Name final : IProtoRecord {                                                                       \
        static constexpr NetTag Tag = NetTag::Name;                                                          \
        PropertyList PROTO_RECORD_MEMBERS(Name)                                                              \
    };
#define PROTO_MESSAGE(Name, IdValue, PropertyList)                                                           \
    struct Name final : IProtoRecord {                                                                       \
        static constexpr ProtoDefine Id = ProtoDefine::Name;                                                 \
        static constexpr NetTag Tag = NetTag::tag_default;                                                   \
        PropertyList PROTO_RECORD_MEMBERS(Name)                                                              \
    };
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
#undef PROTO_RECORD_MEMBERS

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
    };                                                                                                       \
    inline bool operator==(const Name& a, const Name& b) {                                                   \
        return RecordFieldsEqual(a, b);                                                                      \
    }
#define PROTO_NESTED(Name, TagValue, PropertyList) PROTO_RECORD_FIELDS(Name, PropertyList)
#define PROTO_MESSAGE(Name, IdValue, PropertyList) PROTO_RECORD_FIELDS(Name, PropertyList)
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
#undef PROTO_RECORD_FIELDS
