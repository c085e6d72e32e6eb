#pragma once

#include "net/proto/NetTag.h"
#include "net/proto/ProtoEntry.h"
#include "net/proto/ProtoProperty.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

// The common base of every message record and nested record.
class IProtoRecord {
public:
    virtual ~IProtoRecord() = default;

    virtual std::string_view TypeName() const = 0;
    // The nested record's tag; tag_default for message records and bare objects.
    virtual NetTag GetTag() const = 0;
    // The properties in wire order; a property's position is its index on the wire.
    virtual std::span<const ProtoProperty> Properties() const = 0;
    virtual std::unique_ptr<IProtoRecord> Clone() const = 0;

    // The byte count of the payload: one entry per present property.
    virtual size_t PayloadSize() const = 0;
    // Writes the payload at out, which has room for PayloadSize() plus eight bytes; returns its end.
    virtual uint8_t* WritePayload(uint8_t* out) const = 0;
    // Stores one entry in its property; throws ProtoDecodeError when the entry does not fit.
    virtual void DecodeEntry(const ProtoEntry& entry) = 0;

protected:
    IProtoRecord() = default;
    IProtoRecord(const IProtoRecord&) = default;
    IProtoRecord(IProtoRecord&&) = default;
    IProtoRecord& operator=(const IProtoRecord&) = default;
    IProtoRecord& operator=(IProtoRecord&&) = default;
};

// Null when the record is absent or of another type.
template <class T> T* RecordCast(IProtoRecord* record) {
    return dynamic_cast<T*>(record);
}
template <class T> const T* RecordCast(const IProtoRecord* record) {
    return dynamic_cast<const T*>(record);
}
