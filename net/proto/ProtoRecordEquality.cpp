/*
 * Defines operator== for the catalog's records by comparing their fields one after another.
 */
#include "net/proto/ProtoRecordFields.h"

#define PROTO_NESTED(Name, TagValue, PropertyList)                                                           \
    bool operator==(const Name& a, const Name& b) {                                                          \
        return RecordFieldsEqual(a, b);                                                                      \
    }
// Messages compare in the same way as nested records; the id plays no part.
#define PROTO_MESSAGE(Name, IdValue, PropertyList) PROTO_NESTED(Name, IdValue, PropertyList)
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
