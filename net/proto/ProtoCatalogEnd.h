// Ends one inclusion of ProtoCatalog.def: drops the macros that gave it its meaning.
#undef PROTO_NESTED
#undef PROTO_MESSAGE
#undef PROTO_INT
#undef PROTO_BOOL
#undef PROTO_STRING
#undef PROTO_RECORD
#undef PROTO_INT_LIST
#undef PROTO_STRING_LIST
#undef PROTO_RECORD_LIST
