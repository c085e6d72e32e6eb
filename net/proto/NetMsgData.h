#pragma once

#include "net/proto/IProtoRecord.h"

#include <cstdint>
#include <memory>

// The message envelope: id, payload length of a received frame, and the record.
struct NetMsgData {
    uint16_t ProtoId = 0;
    uint16_t MsgLength = 0;
    std::unique_ptr<IProtoRecord> ProtoData;

    NetMsgData();
    NetMsgData(uint16_t id, std::unique_ptr<IProtoRecord> record, uint16_t length);
    void Reset();
};
