/*
 * Expands the catalog definition twice, into a table of messages and a table of nested records,
 * and searches them by name, id or tag. Each row carries a factory, so a caller such as
 * NetUtilcs::CreateObjByTag can build a record whose type is known only at run time.
 */
#include "net/proto/ProtoCatalog.h"

#include <algorithm>
#include <array>

namespace {

// Gives every record type a factory with the same signature, so its address fits
// ProtoRecordInfo::create.
template <class T> std::unique_ptr<IProtoRecord> CreateRecord() {
    return std::make_unique<T>();
}

// The array's size is deduced from the expanded rows. Messages get tag_default because they are
// identified by id.
const std::array g_Messages{
#define PROTO_NESTED(Name, TagValue, PropertyList)
#define PROTO_MESSAGE(Name, IdValue, PropertyList)                                                           \
    ProtoRecordInfo{#Name, NetTag::tag_default, uint16_t(IdValue), &CreateRecord<Name>},
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
};

const std::array g_NestedRecords{
#define PROTO_NESTED(Name, TagValue, PropertyList)                                                           \
    ProtoRecordInfo{#Name, NetTag::Name, std::nullopt, &CreateRecord<Name>},
#define PROTO_MESSAGE(Name, IdValue, PropertyList)
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
};

// Linear search for the first match. The pointer refers into a static table, so callers must not
// free it.
template <class Range, class Predicate>
const ProtoRecordInfo* FindIn(const Range& range, Predicate predicate) {
    const auto found = std::find_if(range.begin(), range.end(), predicate);
    return found == range.end() ? nullptr : &*found;
}

} // namespace

std::span<const ProtoRecordInfo> ProtoCatalog::Messages() {
    return g_Messages;
}

std::span<const ProtoRecordInfo> ProtoCatalog::NestedRecords() {
    return g_NestedRecords;
}

const ProtoRecordInfo* ProtoCatalog::FindMessage(std::string_view name) {
    return FindIn(g_Messages, [&](const ProtoRecordInfo& info) { return info.name == name; });
}

// Null for an id outside the catalog.
const ProtoRecordInfo* ProtoCatalog::FindMessage(uint16_t id) {
    return FindIn(g_Messages, [&](const ProtoRecordInfo& info) { return info.id == id; });
}

// Plain tags such as tag_int match no row and give null, which CreateObjByTag turns into a bare
// object.
const ProtoRecordInfo* ProtoCatalog::FindNested(NetTag tag) {
    return FindIn(g_NestedRecords, [&](const ProtoRecordInfo& info) { return info.tag == tag; });
}
