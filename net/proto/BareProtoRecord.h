#pragma once

#include "net/proto/IProtoRecord.h"

// A record with no properties: what a tag that names no record type decodes to.
struct BareProtoRecord final : IProtoRecord {
    std::string_view TypeName() const override { return "object"; }
    NetTag GetTag() const override { return NetTag::tag_default; }
    std::span<const ProtoProperty> Properties() const override { return {}; }
    std::unique_ptr<IProtoRecord> Clone() const override { return std::make_unique<BareProtoRecord>(*this); }
    size_t PayloadSize() const override { return 0; }
    uint8_t* WritePayload(uint8_t* out) const override { return out; }
    void DecodeEntry(const ProtoEntry& entry) override;
};
