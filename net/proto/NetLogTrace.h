/*
 * Declares stateless helpers that turn decoding steps into log lines; callers decide whether
 * tracing is on.
 */
#pragma once

#include "net/proto/NetTag.h"
#include "net/proto/ProtoEntry.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The decoding trace written while NetUtilcs::isShowNetLog is set.
class NetLogTrace {
public:
    static void RecordStart(std::string_view typeName);
    static void RecordEntry(const ProtoEntry& entry);
    static void ListStart(std::span<const uint8_t> value);
    static void ListEntry(const ProtoEntry& entry);
    static void PropertyContent(std::string_view propertyName, const ProtoEntry& entry);
    static void ListContent(const ProtoEntry& entry);
    static void NestedTag(NetTag tag);
    static void ListAppend();
    static void Value(int32_t value);
    // A string literal passed to Value picks this overload, because pointer to bool is a standard
    // conversion and string_view needs a user-defined one. Pass a std::string_view.
    static void Value(bool value);
    static void Value(std::string_view value);
    static std::string TagName(NetTag tag);
};
