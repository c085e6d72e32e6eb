#pragma once

// A row type lists its fields once, as FIELDS(F) with F(type, name) per field. The same list
// declares the members and the visitor the JSON reader walks, so the two cannot drift apart.

#define SB_ROW_FIELD(type, name) type name{};

#define SB_ROW_VISIT_FIELD(type, name) visit(#name, row.name);

// Calls visit(fieldName, row.field) for every field in declaration order.
#define SB_ROW_FIELD_VISITOR(FIELDS)                                                                         \
    template <class Self, class Visit> static void ForEachField(Self& row, Visit&& visit) {                  \
        FIELDS(SB_ROW_VISIT_FIELD)                                                                           \
    }
