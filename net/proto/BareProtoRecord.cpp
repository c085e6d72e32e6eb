/*
 * Rejects any entry offered to a record without properties, since no index can match.
 */
#include "net/proto/BareProtoRecord.h"

#include "net/proto/ProtoDecodeError.h"

#include <string>

void BareProtoRecord::DecodeEntry(const ProtoEntry& entry) {
    throw ProtoDecodeError("index " + std::to_string(entry.index) + " is beyond the 0 properties of object");
}
