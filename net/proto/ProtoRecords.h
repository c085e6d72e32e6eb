/*
 * Expands the catalog twice: first into the record structs, then into the declarations of their
 * operator==. A property macro becomes a data member with its default, and PROTO_RECORD_MEMBERS
 * adds the record's name and the IProtoRecord overrides through which generic code sizes, writes,
 * decodes and copies it. Order in the catalog matters: a property's place in its list is its wire
 * index, and a record has to come after the records it holds.
 */
#pragma once

#include "net/proto/IProtoRecord.h"
#include "net/proto/NetTag.h"
#include "net/proto/ProtoDefine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every record of the catalog as a plain struct, fields in wire order, with its equality (defined
// once, in ProtoRecordEquality.cpp). The fields as member pointers, which the codec's templates
// walk, are in ProtoRecordFields.h: most of the tree includes this header and needs none of that.

#define PROTO_RECORD_MEMBERS(Name)                                                                           \
    static constexpr std::string_view RecordName = #Name;                                                    \
    std::string_view TypeName() const override;                                                              \
    NetTag GetTag() const override;                                                                          \
    std::span<const ProtoProperty> Properties() const override;                                              \
    std::unique_ptr<IProtoRecord> Clone() const override;                                                    \
    size_t PayloadSize() const override;                                                                     \
    uint8_t* WritePayload(uint8_t* out) const override;                                                      \
    void DecodeEntry(const ProtoEntry& entry) override;

// The defaults stand for what did not arrive: decoding sets the fields that entries name, so a
// missing int stays 0 in a fresh record.
#define PROTO_INT(name) int32_t name = 0;
#define PROTO_BOOL(name) bool name = false;
// After decoding, the optional tells a missing string from an empty one; the encoder writes
// neither.
#define PROTO_STRING(name) std::optional<std::string> name;
// Holds Type in place, which needs a complete type, so a record cannot contain itself this way.
#define PROTO_RECORD(name, Type) std::optional<Type> name;
// Lists have no absent state: a missing list and an empty one look the same.
#define PROTO_INT_LIST(name) std::vector<int32_t> name;
#define PROTO_STRING_LIST(name) std::vector<std::string> name;
#define PROTO_RECORD_LIST(name, Type) std::vector<Type> name;
// Tag is looked up by the record's name, so NetTag must have an enumerator of that name; TagValue
// is not used here.
#define PROTO_NESTED(Name, TagValue, PropertyList)                                                           \
    struct Name final : IProtoRecord {                                                                       \
        static constexpr NetTag Tag = NetTag::Name;                                                          \
        PropertyList PROTO_RECORD_MEMBERS(Name)                                                              \
    };
// Id is looked up in ProtoDefine by the message's name. Tag is present as well, so a message also
// satisfies ProtoRecordType and can use the same codec templates.
#define PROTO_MESSAGE(Name, IdValue, PropertyList)                                                           \
    struct Name final : IProtoRecord {                                                                       \
        static constexpr ProtoDefine Id = ProtoDefine::Name;                                                 \
        static constexpr NetTag Tag = NetTag::tag_default;                                                   \
        PropertyList PROTO_RECORD_MEMBERS(Name)                                                              \
    };
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
#undef PROTO_RECORD_MEMBERS

// Messages share the declaration of nested records, so both kinds can be compared without
// including the field tuples.
#define PROTO_NESTED(Name, TagValue, PropertyList) bool operator==(const Name& a, const Name& b);
#define PROTO_MESSAGE(Name, IdValue, PropertyList) PROTO_NESTED(Name, IdValue, PropertyList)
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
