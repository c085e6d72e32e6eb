/*
 * Picks the record type for a message id through a switch generated from the catalog, then hands
 * the payload to NetUtilcs::Deserialize.
 */
#include "net/proto/CreateProtoBuf.h"

#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"

std::unique_ptr<IProtoRecord> CreateProtoBuf::GetProtoData(uint16_t id, std::span<const uint8_t> payload) {
    switch (static_cast<ProtoDefine>(id)) {
// Nested records carry a tag instead of a message id, so they add no case.
#define PROTO_NESTED(Name, TagValue, PropertyList)
#define PROTO_MESSAGE(Name, IdValue, PropertyList)                                                           \
    case ProtoDefine::Name:                                                                                  \
        return NetUtilcs::Deserialize<Name>(payload);
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
    }
    return nullptr;
}
