/*
 * Builds the record for a message id by a switch generated from the protocol catalogue; an id
 * without a case gives null.
 */
#include "net/CreateProtoBuf.h"

#include "net/NetUtilcs.h"
#include "net/ProtoRecords.h"

std::unique_ptr<IProtoRecord> CreateProtoBuf::GetProtoData(uint16_t id, std::span<const uint8_t> payload) {
    switch (static_cast<ProtoDefine>(id)) {
// Nested records expand to nothing, so only messages get a case.
#define PROTO_NESTED(Name, TagValue, PropertyList)
#define PROTO_MESSAGE(Name, IdValue, PropertyList)                                                           \
    case ProtoDefine::Name:                                                                                  \
        return NetUtilcs::Deserialize<Name>(payload);
#include "net/ProtoCatalog.def"
#include "net/ProtoCatalogEnd.h"
    }
    return nullptr;
}
