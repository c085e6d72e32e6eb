#pragma once

#include "net/proto/IProtoRecord.h"
#include "net/proto/NetMsgData.h"
#include "net/proto/NetTag.h"
#include "net/proto/ProtoProperty.h"
#include "net/proto/ProtoValue.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The wire codec: frames, record payloads and single values. Keeps no state but the debug switch.
class NetUtilcs {
public:
    using NetTag = ::NetTag;

    // Values of Handshake.token.
    enum class HandleShakeType : int32_t {
        hand1 = 0,
        hand2 = 1,
        hand3 = 2,
        hand4 = 3,
        error = 4,
        error_version = 5,
        error_maintain = 6,
        error_other = 7,
    };

    // When set, decoding traces every entry to the developer log.
    static inline std::atomic<bool> isShowNetLog = false;

    static std::vector<uint8_t> Serialize(const IProtoRecord* record);
    template <class T> static std::unique_ptr<T> Deserialize(std::span<const uint8_t> bytes);

    // Throws std::length_error for a payload beyond the 16-bit length field.
    static std::vector<uint8_t> PackNetMsg(const NetMsgData& msgData);
    static uint16_t GetUnpackNetMsgLength(std::span<const uint8_t> bytes);
    // Null when the frame is shorter than its header says.
    static std::unique_ptr<NetMsgData> UnpackNetMsg(std::span<const uint8_t> frame);

    static std::vector<uint8_t> GetPropertyInfoValue(const IProtoRecord* record);
    // A malformed entry ends the decoding with the failure logged; what was set before stays.
    static void SetPropertyInfoValue(IProtoRecord& record, std::span<const uint8_t> payload);
    // Logs a decoding that ended early: the record's type, the payload's bytes and the reason.
    static void LogDecodeFailure(const IProtoRecord& record, std::span<const uint8_t> payload,
                                 const std::exception& failure);
    // Decodes the element entries of a list value and appends them; throws ProtoDecodeError.
    template <class E>
    static void SetListValue(IProtoRecord& record, const ProtoProperty& property, std::vector<E>& list,
                             std::span<const uint8_t> value, NetTag tag);

    static std::vector<uint8_t> ObjToBytes(const ProtoValue& value);
    template <class E> static std::vector<uint8_t> ObjToBytes(const std::vector<E>& list);
    static ProtoValue GetObjValue(std::span<const uint8_t> bytes, NetTag tag);
    static NetTag GetNetTagByValue(const ProtoValue& value);
    template <class E> static NetTag GetNetTagByValue(const std::vector<E>&) { return NetTag::tag_list; }
    static std::unique_ptr<IProtoRecord> CreateObjByTag(NetTag tag);

    static std::vector<uint8_t> LengthToBytes(int32_t length);
    static std::array<uint8_t, 4> Int32ToBytes(int32_t value);
    static int32_t BytesToInt32(std::span<const uint8_t> bytes);
    static std::array<uint8_t, 1> BoolToBytes(bool value);
    static bool BytesToBool(std::span<const uint8_t> bytes);
    // Throws ProtoDecodeError when the range runs past the end.
    static std::vector<uint8_t> GetCutBytes(std::span<const uint8_t> bytes, size_t start, size_t length);
    static void DebugBytes(std::span<const uint8_t> bytes);

    // Writes the decoder table's source text to Scripts/Engine/Net/CreateProtoBuf under the folder.
    static bool WriteCreateBufClass(const std::filesystem::path& dataFolder);

private:
    static void LogDeserializeStart(std::string_view typeName);
};

template <class T> std::unique_ptr<T> NetUtilcs::Deserialize(std::span<const uint8_t> bytes) {
    auto record = std::make_unique<T>();
    if (isShowNetLog) {
        LogDeserializeStart(T::RecordName);
    }
    SetPropertyInfoValue(*record, bytes);
    return record;
}
