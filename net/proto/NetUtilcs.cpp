/*
 * Converts between records and their wire bytes, from whole frames down to single integers.
 * Packing asks a record for its payload size, reserves that plus slack, lets the record write
 * itself and trims the buffer. Unpacking checks the frame header, picks the record type by message
 * id and feeds the payload's entries one by one to the record's DecodeEntry. Nested values pass
 * through the same entry loop. Multi-byte numbers are little-endian throughout.
 */
#include "net/proto/NetUtilcs.h"

#include "base/Log.h"
#include "net/proto/BareProtoRecord.h"
#include "net/proto/CreateProtoBuf.h"
#include "net/proto/NetLogTrace.h"
#include "net/proto/NetMsgDataPool.h"
#include "net/proto/ProtoCatalog.h"
#include "net/proto/ProtoDecodeError.h"
#include "net/proto/ProtoEntryReader.h"
#include "net/proto/ProtoFieldDecoder.h"
#include "net/proto/ProtoFieldEncoder.h"

#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Two bytes of payload length, then two bytes of message id. The length does not count these four.
constexpr size_t FrameHeaderSize = 4;

// Low byte first: 0x34, 0x12 reads as 0x1234. Needs two readable bytes, which callers check.
uint16_t ReadUInt16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void WriteUInt16(uint8_t* p, uint16_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

std::vector<uint8_t> NetUtilcs::Serialize(const IProtoRecord* record) {
    return GetPropertyInfoValue(record);
}

// Builds header and payload in one buffer. Id 258 with a 5-byte payload starts 5, 0, 2, 1. An
// envelope without a record gives a bare 4-byte header.
std::vector<uint8_t> NetUtilcs::PackNetMsg(const NetMsgData& msgData) {
    const size_t payloadLength = msgData.ProtoData ? msgData.ProtoData->PayloadSize() : 0;
    // The length field is 16 bits: a longer payload would desynchronise the peer's stream.
    if (payloadLength > std::numeric_limits<uint16_t>::max()) {
        throw std::length_error("payload of " + std::to_string(payloadLength) +
                                " bytes does not fit a frame");
    }
    // WritePayload may touch bytes past the payload's end, so the buffer carries slack that the
    // resize below cuts off.
    std::vector<uint8_t> frame(FrameHeaderSize + payloadLength + ProtoFieldEncoder::WordSlack);
    WriteUInt16(frame.data(), static_cast<uint16_t>(payloadLength));
    WriteUInt16(frame.data() + 2, msgData.ProtoId);
    uint8_t* end = frame.data() + FrameHeaderSize;
    if (msgData.ProtoData) {
        end = msgData.ProtoData->WritePayload(end);
    }
    frame.resize(static_cast<size_t>(end - frame.data()));
    return frame;
}

// Needs only the first two bytes, so it works before the whole frame has arrived. The result
// excludes the header, and a frame with an empty payload also yields 0.
uint16_t NetUtilcs::GetUnpackNetMsgLength(std::span<const uint8_t> bytes) {
    if (bytes.size() < 2) {
        Log::Error("Error, reader.ReadUInt16()错误");
        return 0;
    }
    return ReadUInt16(bytes.data());
}

std::unique_ptr<NetMsgData> NetUtilcs::UnpackNetMsg(std::span<const uint8_t> frame) {
    if (frame.size() < FrameHeaderSize) {
        Log::Error("协议长度错误");
        return nullptr;
    }
    const uint16_t length = ReadUInt16(frame.data());
    const uint16_t id = ReadUInt16(frame.data() + 2);
    // A length of 5 requires 9 bytes. The sum is computed as size_t, so it cannot wrap at 16 bits.
    if (frame.size() < length + FrameHeaderSize) {
        Log::Error("协议长度错误");
        return nullptr;
    }
    // Bytes after the stated length are ignored. An unknown id leaves the record null but still
    // returns an envelope, so callers must check ProtoData as well as the result.
    auto record = CreateProtoBuf::GetProtoData(id, frame.subspan(FrameHeaderSize, length));
    return NetMsgDataPool::GetMsgData(id, std::move(record), length);
}

// A null record gives an empty payload, the same bytes as a record with no present properties.
std::vector<uint8_t> NetUtilcs::GetPropertyInfoValue(const IProtoRecord* record) {
    if (!record) {
        return {};
    }
    std::vector<uint8_t> payload(record->PayloadSize() + ProtoFieldEncoder::WordSlack);
    const uint8_t* end = record->WritePayload(payload.data());
    payload.resize(static_cast<size_t>(end - payload.data()));
    return payload;
}

// Exceptions from the reader or the record stop here. A nested record decoded through GetObjValue
// therefore keeps its partial content, and the outer record goes on with its next entry.
void NetUtilcs::SetPropertyInfoValue(IProtoRecord& record, std::span<const uint8_t> payload) {
    try {
        ProtoEntryReader reader(payload);
        ProtoEntry entry;
        while (reader.Next(entry)) {
            if (isShowNetLog) {
                NetLogTrace::RecordEntry(entry);
            }
            record.DecodeEntry(entry);
        }
    } catch (const std::exception& failure) {
        LogDecodeFailure(record, payload, failure);
    }
}

void NetUtilcs::LogDecodeFailure(const IProtoRecord& record, std::span<const uint8_t> payload,
                                 const std::exception& failure) {
    Log::Error("反序列化出错, type = " + std::string(record.TypeName()));
    DebugBytes(payload);
    Log::Error(failure.what());
}

std::vector<uint8_t> NetUtilcs::ObjToBytes(const ProtoValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) {
        const auto bytes = Int32ToBytes(*number);
        return {bytes.begin(), bytes.end()};
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return {BoolToBytes(*flag)[0]};
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return {text->begin(), text->end()};
    }
    // Reached when the value is no int, bool or string. A null record pointer is logged and
    // encoded as no bytes.
    const auto* record = std::get_if<std::unique_ptr<IProtoRecord>>(&value);
    if (!record || !*record) {
        Log::Error("value 是 null");
        return {};
    }
    return GetPropertyInfoValue(record->get());
}

ProtoValue NetUtilcs::GetObjValue(std::span<const uint8_t> bytes, NetTag tag) {
    switch (tag) {
    case NetTag::tag_string:
        return std::string(bytes.begin(), bytes.end());
    case NetTag::tag_bool:
        return BytesToBool(bytes);
    case NetTag::tag_int:
        return BytesToInt32(bytes);
    // Every other tag is decoded as a record. With tag_list or an unknown tag that is a bare
    // object, so any entry inside it ends in a logged failure.
    default: {
        auto record = CreateObjByTag(tag);
        SetPropertyInfoValue(*record, bytes);
        return record;
    }
    }
}

// Agrees with GetObjValue on the three plain tags; a null record reports tag_default.
NetTag NetUtilcs::GetNetTagByValue(const ProtoValue& value) {
    if (std::holds_alternative<int32_t>(value)) {
        return NetTag::tag_int;
    }
    if (std::holds_alternative<bool>(value)) {
        return NetTag::tag_bool;
    }
    if (std::holds_alternative<std::string>(value)) {
        return NetTag::tag_string;
    }
    const auto* record = std::get_if<std::unique_ptr<IProtoRecord>>(&value);
    return record && *record ? (*record)->GetTag() : NetTag::tag_default;
}

// Does not return null, which GetObjValue relies on when it dereferences the result.
std::unique_ptr<IProtoRecord> NetUtilcs::CreateObjByTag(NetTag tag) {
    if (const ProtoRecordInfo* nested = ProtoCatalog::FindNested(tag)) {
        return nested->create();
    }
    return std::make_unique<BareProtoRecord>();
}

// Lets the encoder write a full entry header and drops its first two bytes, keeping the length
// part. This way the length format is defined in one place, ProtoFieldEncoder.
std::vector<uint8_t> NetUtilcs::LengthToBytes(int32_t length) {
    std::array<uint8_t, ProtoFieldEncoder::LongHeaderSize + ProtoFieldEncoder::WordSlack> header{};
    const uint8_t* end =
        ProtoFieldEncoder::WriteHeader(header.data(), 0, NetTag::tag_default, static_cast<size_t>(length));
    return std::vector<uint8_t>(header.cbegin() + 2, header.cbegin() + (end - header.data()));
}

std::array<uint8_t, 4> NetUtilcs::Int32ToBytes(int32_t value) {
    // Shifting the unsigned form keeps negative values well defined: -2 becomes 254, 255, 255,
    // 255.
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
            static_cast<uint8_t>(bits >> 24)};
}

// Missing high bytes count as zero and bytes past the fourth are ignored, so 44, 1 reads as 300
// and an empty value as 0.
int32_t NetUtilcs::BytesToInt32(std::span<const uint8_t> bytes) {
    uint32_t bits = 0;
    const size_t count = std::min<size_t>(bytes.size(), 4);
    for (size_t i = 0; i < count; ++i) {
        bits |= uint32_t(bytes[i]) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}

std::array<uint8_t, 1> NetUtilcs::BoolToBytes(bool value) {
    return {value ? uint8_t(1) : uint8_t(0)};
}

bool NetUtilcs::BytesToBool(std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        Log::Error("Error,bytes长度有问题");
        return false;
    }
    // Only 1 is true; a byte of 2 decodes as false.
    return bytes[0] == 1;
}

std::vector<uint8_t> NetUtilcs::GetCutBytes(std::span<const uint8_t> bytes, size_t start, size_t length) {
    // Comparing with the remaining size avoids overflow in start + length. For 10 bytes, start 8
    // and length 3 fails because only 2 remain; start 10 with length 0 gives an empty result.
    if (start > bytes.size() || length > bytes.size() - start) {
        throw ProtoDecodeError("range " + std::to_string(start) + "+" + std::to_string(length) +
                               " runs past the end of " + std::to_string(bytes.size()) + " bytes");
    }
    const auto cut = bytes.subspan(start, length);
    return {cut.begin(), cut.end()};
}

void NetUtilcs::DebugBytes(std::span<const uint8_t> bytes) {
    std::string line;
    // Up to three digits plus comma and space for each byte.
    line.reserve(bytes.size() * 5);
    for (const uint8_t byte : bytes) {
        line += std::to_string(byte);
        line += ", ";
    }
    Log::Info(line);
}

bool NetUtilcs::WriteCreateBufClass(const std::filesystem::path& dataFolder) {
    const std::filesystem::path folder = dataFolder / "Scripts" / "Engine" / "Net";
    std::error_code error;
    // The error is not examined here: if the folder could not be made, opening the file fails and
    // is reported below.
    std::filesystem::create_directories(folder, error);
    std::ofstream file(folder / "CreateProtoBuf", std::ios::binary | std::ios::trunc);
    if (!file) {
        Log::Error("CreateProtoBuf 写入失败: " + (folder / "CreateProtoBuf").string());
        return false;
    }
    file << "//动态修改，不要手动修改\n"
         << "class CreateProtoBuf\n{\n"
         << "    static IProtoRecord GetProtoData(ProtoDefine protoId, bytes msgData)\n    {\n"
         << "        switch (protoId)\n        {\n";
    // Follows catalog order, so the text mirrors the cases of CreateProtoBuf::GetProtoData.
    for (const ProtoRecordInfo& message : ProtoCatalog::Messages()) {
        file << "            case ProtoDefine." << message.name << ":\n"
             << "                return NetUtilcs.Deserialize<" << message.name << ">(msgData);\n";
    }
    file << "            default:\n                return null;\n        }\n    }\n}\n";
    return static_cast<bool>(file);
}

// Keeps NetLogTrace out of the header, where the Deserialize template needs this call.
void NetUtilcs::LogDeserializeStart(std::string_view typeName) {
    NetLogTrace::RecordStart(typeName);
}
