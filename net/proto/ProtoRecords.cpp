/*
 * Fills in the IProtoRecord overrides that the record structs declare and instantiates the list
 * templates of NetUtilcs. The first catalog pass gives the records thin methods that hand over to
 * ProtoFieldEncoder, ProtoFieldDecoder and PropertyListOf with the concrete type, so a caller
 * holding an IProtoRecord reaches code built for that type through a virtual call. The second pass
 * lets code that sees only the declarations of SetListValue and ObjToBytes link against them.
 */
#include "net/proto/ProtoRecords.h"

#include "net/proto/ProtoFieldDecoder.h"
#include "net/proto/ProtoRecordFields.h"

// Properties returns a view of a static array, valid for the whole run. Clone makes a deep copy,
// as the properties are held by value. WritePayload needs room at out for PayloadSize plus
// ProtoFieldEncoder::WordSlack bytes and returns the end of the payload. DecodeEntry lets a
// ProtoDecodeError through for a wrong index or tag, while a failure inside a nested record is
// caught there.
#define PROTO_NESTED(Name, TagValue, PropertyList)                                                           \
    std::string_view Name::TypeName() const {                                                                \
        return RecordName;                                                                                   \
    }                                                                                                        \
    NetTag Name::GetTag() const {                                                                            \
        return Tag;                                                                                          \
    }                                                                                                        \
    std::span<const ProtoProperty> Name::Properties() const {                                                \
        return PropertyListOf<Name>;                                                                         \
    }                                                                                                        \
    std::unique_ptr<IProtoRecord> Name::Clone() const {                                                      \
        return std::make_unique<Name>(*this);                                                                \
    }                                                                                                        \
    size_t Name::PayloadSize() const {                                                                       \
        return ProtoFieldEncoder::SizeRecord(*this);                                                         \
    }                                                                                                        \
    uint8_t* Name::WritePayload(uint8_t* out) const {                                                        \
        return ProtoFieldEncoder::WriteRecord(out, *this);                                                   \
    }                                                                                                        \
    void Name::DecodeEntry(const ProtoEntry& entry) {                                                        \
        ProtoFieldDecoder::DecodeRecordEntry(*this, entry);                                                  \
    }
// Messages get the same methods; the id takes the place of TagValue, which the expansion does not
// use.
#define PROTO_MESSAGE(Name, IdValue, PropertyList) PROTO_NESTED(Name, IdValue, PropertyList)
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"

// The list operations of NetUtilcs exist for each element type a record can hold.
template void NetUtilcs::SetListValue<int32_t>(IProtoRecord&, const ProtoProperty&, std::vector<int32_t>&,
                                               std::span<const uint8_t>, NetTag);
template void NetUtilcs::SetListValue<std::string>(IProtoRecord&, const ProtoProperty&,
                                                   std::vector<std::string>&, std::span<const uint8_t>,
                                                   NetTag);
// ObjToBytes returns the entries of the elements alone, without a list header around them.
template std::vector<uint8_t> NetUtilcs::ObjToBytes<int32_t>(const std::vector<int32_t>&);
template std::vector<uint8_t> NetUtilcs::ObjToBytes<std::string>(const std::vector<std::string>&);
// Defined anew for the second pass. The property list is not used in the expansion, so the
// property macros are not needed here.
#define PROTO_NESTED(Name, TagValue, PropertyList)                                                           \
    template void NetUtilcs::SetListValue<Name>(IProtoRecord&, const ProtoProperty&, std::vector<Name>&,     \
                                                std::span<const uint8_t>, NetTag);                           \
    template std::vector<uint8_t> NetUtilcs::ObjToBytes<Name>(const std::vector<Name>&);
// Empty, so messages are not instantiated as list elements here.
#define PROTO_MESSAGE(Name, IdValue, PropertyList)
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
