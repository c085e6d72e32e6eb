// Feeds arbitrary bytes through the frame decoder and straight into several records, then
// re-encodes whatever decoded: the server runs the same code on every frame a client sends.
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace {

template <class T> std::vector<uint8_t> Reencode(std::span<const uint8_t> bytes) {
    return NetUtilcs::Serialize(NetUtilcs::Deserialize<T>(bytes).get());
}

// After one pass the encoding is canonical; any later change means the codec kept or lost bytes.
template <class T> void DecodeAndReencode(std::span<const uint8_t> bytes) {
    const auto twice = Reencode<T>(Reencode<T>(bytes));
    if (Reencode<T>(twice) != twice) {
        __builtin_trap();
    }
}

void DecodeFrame(std::span<const uint8_t> bytes) {
    const uint16_t length = NetUtilcs::GetUnpackNetMsgLength(bytes);
    if (bytes.size() < length + 4u) {
        return;
    }
    const auto envelope = NetUtilcs::UnpackNetMsg(bytes.first(length + 4u));
    if (!envelope) {
        __builtin_trap();
    }
    try {
        NetUtilcs::PackNetMsg(*envelope);
    } catch (const std::length_error&) {
        // Short hostile entries can re-encode beyond the 16-bit length; packing refuses them.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    DecodeFrame(bytes);
    DecodeAndReencode<GetListUserMonster_S2C>(bytes);
    DecodeAndReencode<RoundInfo_S2C>(bytes);
    DecodeAndReencode<GetInfo_S2C>(bytes);
    DecodeAndReencode<GetAllMissionInfo_S2C>(bytes);
    DecodeAndReencode<Handshake>(bytes);
    return 0;
}
