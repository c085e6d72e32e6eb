#pragma once

#include "net/proto/IProtoRecord.h"
#include "net/proto/NetMsgData.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// A process-wide FIFO of unused envelopes; the main thread and the receive worker both reach it.
// It keeps at most MaxPooled, so a burst does not stay in memory as envelopes.
class NetMsgDataPool {
public:
    static constexpr size_t MaxPooled = 1024;

    static std::unique_ptr<NetMsgData> GetMsgData(uint16_t id, std::unique_ptr<IProtoRecord> record,
                                                  uint16_t length);
    static void RecyleMsgData(std::unique_ptr<NetMsgData> msgData);
    static size_t PooledCount();
};
