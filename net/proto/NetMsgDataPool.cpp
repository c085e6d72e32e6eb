/*
 * Hands out message envelopes and takes them back for reuse. GetMsgData fills the oldest idle
 * envelope or a new one, and RecyleMsgData empties it before queueing it again. One mutex guards
 * the shared queue.
 */
#include "net/proto/NetMsgDataPool.h"

#include <deque>
#include <mutex>
#include <utility>

namespace {

std::mutex g_PoolMutex;
std::deque<std::unique_ptr<NetMsgData>> g_Pool;

} // namespace

std::unique_ptr<NetMsgData> NetMsgDataPool::GetMsgData(uint16_t id, std::unique_ptr<IProtoRecord> record,
                                                       uint16_t length) {
    std::unique_ptr<NetMsgData> msgData;
    {
        std::lock_guard lock(g_PoolMutex);
        if (!g_Pool.empty()) {
            msgData = std::move(g_Pool.front());
            g_Pool.pop_front();
        }
    }
    if (!msgData) {
        // Allocated after the lock is released, so other threads do not wait for it.
        msgData = std::make_unique<NetMsgData>();
    }
    msgData->ProtoId = id;
    msgData->ProtoData = std::move(record);
    msgData->MsgLength = length;
    return msgData;
}

void NetMsgDataPool::RecyleMsgData(std::unique_ptr<NetMsgData> msgData) {
    if (!msgData) {
        return;
    }
    // Done before locking, so the record's destructor runs outside the mutex. When the pool is
    // full, the emptied envelope is freed instead of queued.
    msgData->Reset();
    std::lock_guard lock(g_PoolMutex);
    if (g_Pool.size() < MaxPooled) {
        g_Pool.push_back(std::move(msgData));
    }
}

size_t NetMsgDataPool::PooledCount() {
    std::lock_guard lock(g_PoolMutex);
    return g_Pool.size();
}
