/*
 * Turns a frame into a typed record: the id in the header picks an empty record, and the entries
 * after the header fill it in turn.
 */
#include "server/net/RequestDecoder.h"

#include "net/proto/CreateProtoBuf.h"
#include "net/proto/ProtoEntryReader.h"
#include "server/net/FrameCutter.h"

#include <exception>

namespace server {

DecodedRequest RequestDecoder::Decode(std::span<const uint8_t> frame) {
    DecodedRequest request;
    if (frame.size() < FrameCutter::kHeaderSize)
        return {0, nullptr, true};
    // The low byte comes first: 0x34 then 0x12 gives 0x1234.
    request.id = static_cast<uint16_t>(frame[2] | (frame[3] << 8));
    request.record = CreateProtoBuf::GetProtoData(request.id, {});
    if (!request.record)
        return request;
    try {
        ProtoEntryReader reader(frame.subspan(FrameCutter::kHeaderSize));
        ProtoEntry entry;
        while (reader.Next(entry))
            request.record->DecodeEntry(entry);
    } catch (const std::exception&) {
        request.malformed = true;
    }
    return request;
}

} // namespace server
