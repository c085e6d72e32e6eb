/*
 * Formats the lines of the decoding trace and sends them to the log at info level. RecordEntry and
 * ListEntry each write two lines, one for the position and one for index, tag and length. Nothing
 * here looks at NetUtilcs::isShowNetLog, so callers test it first, as
 * NetUtilcs::SetPropertyInfoValue does.
 */
#include "net/proto/NetLogTrace.h"

#include "base/Log.h"
#include "net/proto/NetUtilcs.h"

#include <string>

namespace {

// The length is that of the value alone, without the entry's header.
void LogEntryPosition(const ProtoEntry& entry) {
    Log::Info("start = " + std::to_string(entry.start) + ", 长度:" + std::to_string(entry.value.size()));
}

std::string EntryDetail(const ProtoEntry& entry) {
    return std::to_string(entry.index) + ", tag = " + NetLogTrace::TagName(entry.tag) +
           ", length = " + std::to_string(entry.value.size());
}

} // namespace

void NetLogTrace::RecordStart(std::string_view typeName) {
    Log::Info("收到协议，正在解析 T = " + std::string(typeName));
}

void NetLogTrace::RecordEntry(const ProtoEntry& entry) {
    LogEntryPosition(entry);
    Log::Info("序列化    信息: i = " + EntryDetail(entry));
}

// Dumps all bytes of the list value, so a long list makes one long log line.
void NetLogTrace::ListStart(std::span<const uint8_t> value) {
    Log::Info("序列化列表开始");
    NetUtilcs::DebugBytes(value);
}

void NetLogTrace::ListEntry(const ProtoEntry& entry) {
    LogEntryPosition(entry);
    Log::Info("序列化列表信息: i = " + EntryDetail(entry));
}

// Gives only the size of the value; the decoded content comes from a Value overload.
void NetLogTrace::PropertyContent(std::string_view propertyName, const ProtoEntry& entry) {
    Log::Info("name = " + std::string(propertyName) +
              ", 内容: length = " + std::to_string(entry.value.size()));
}

void NetLogTrace::ListContent(const ProtoEntry& entry) {
    Log::Info("内容:length = " + std::to_string(entry.value.size()));
}

void NetLogTrace::NestedTag(NetTag tag) {
    Log::Info("数据结构值的Tag = " + TagName(tag));
}

void NetLogTrace::ListAppend() {
    Log::Info("list添加值");
}

void NetLogTrace::Value(int32_t value) {
    Log::Info("值：" + std::to_string(value));
}

void NetLogTrace::Value(bool value) {
    Log::Info(std::string("值：") + (value ? "True" : "False"));
}

void NetLogTrace::Value(std::string_view value) {
    Log::Info("值：" + std::string(value));
}

// A tag with no case falls out of the switch and comes back as its decimal number, so an unknown
// byte from the wire still shows up readably in the trace.
std::string NetLogTrace::TagName(NetTag tag) {
    switch (tag) {
    case NetTag::tag_default:
        return "tag_default";
    case NetTag::tag_int:
        return "tag_int";
    case NetTag::tag_bool:
        return "tag_bool";
    case NetTag::tag_string:
        return "tag_string";
    case NetTag::tag_list:
        return "tag_list";
// Each nested record of the catalog becomes a case, so a new one needs no edit here. Two records
// with the same tag would not compile.
#define PROTO_NESTED(Name, TagValue, PropertyList)                                                           \
    case NetTag::Name:                                                                                       \
        return #Name;
#define PROTO_MESSAGE(Name, IdValue, PropertyList)
#include "net/proto/ProtoCatalog.def"
#include "net/proto/ProtoCatalogEnd.h"
    }
    return std::to_string(static_cast<int>(tag));
}
