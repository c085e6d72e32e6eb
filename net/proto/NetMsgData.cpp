/*
 * Builds envelopes that own their record and empties them for reuse.
 */
#include "net/proto/NetMsgData.h"

#include <utility>

NetMsgData::NetMsgData() = default;

NetMsgData::NetMsgData(uint16_t id, std::unique_ptr<IProtoRecord> record, uint16_t length)
    : ProtoId(id), MsgLength(length), ProtoData(std::move(record)) {}

void NetMsgData::Reset() {
    ProtoId = 0;
    MsgLength = 0;
    // Destroys the record, so an idle envelope holds no message data.
    ProtoData.reset();
}
