#pragma once

#include "base/TSingleton.h"
#include "net/proto/IProtoRecord.h"
#include "net/proto/NetMsgData.h"
#include "net/proto/ProtoDefine.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The one TCP connection to the game server. A send worker writes queued envelopes, a receive worker
// cuts and decodes frames; the main thread queues sends and pumps received envelopes to their
// handlers once per frame. Each direction has one lock and two queues swapped under it. Handled
// envelopes go back to the receiving side, which frees them with its next envelope: a record is
// dozens of allocations, freed far faster by the thread that made them, and off the frame.
class SocketClint : public TSingleton<SocketClint> {
public:
    using MsgQueue = std::deque<std::unique_ptr<NetMsgData>>;
    // Where user-facing notices go; the default writes them to the log.
    using NoticeHook = std::function<void(const std::string&)>;

    SocketClint() = default;
    ~SocketClint() override;

    // False when the connection cannot be made (the notice "无法连接服务器a " is shown).
    bool Connect(const std::string& host, uint16_t port);
    void SendMsg(ProtoDefine id, std::unique_ptr<IProtoRecord> record);
    void Update();
    void Disconnect();
    void OnDestroy();

    bool IsRunning() const { return mIsRunning.load(); }
    // False once the receive worker has ended (end of stream, a failed read, a disconnect).
    bool IsReceiving() const { return mIsReceiving.load(); }
    // Main thread, once per frame after the pump: true once when the connection ended without a
    // Disconnect of this side (the server closed it, a read or a write failed), after everything
    // received before the end was pumped. The connection is then released.
    bool TakeConnectionLost();
    // Cuts the connection under the workers as a failing network or a closing server does: they see
    // it end and TakeConnectionLost reports it. For the reconnect goal of autoplay.
    void Sever();

    // Queues an envelope as the receive worker does (and frees the handled ones as it does); for
    // tests and benchmarks of the pump.
    void QueueReceived(std::unique_ptr<NetMsgData> envelope);

    // An empty hook restores the default.
    static void SetNoticeHook(NoticeHook hook);
    // Runs on the main thread once a connection opens; the login module sends its first handshake
    // from it.
    static void SetConnectedHook(std::function<void()> hook);

private:
    void OpenSocket(const std::string& host, uint16_t port);
    void InitTreadAndQueue();
    void Send();
    void WriteFrame(const NetMsgData& envelope) const;
    void Receive();
    void CutFrames();
    void HandBack(std::vector<std::unique_ptr<NetMsgData>>& handled);
    void StopWorkers();
    void ReleaseConnection();
    static void ShowNotice(const std::string& text);

    int mSocket = -1;
    std::thread mSendThread;
    std::thread mRecvThread;
    std::atomic<bool> mIsRunning = false;
    std::mutex mSendLock;
    std::condition_variable mSendSignal;
    MsgQueue mSendingMsgQueue;
    MsgQueue mSendWaitingMsgQueue;
    std::mutex mRecvLock;
    MsgQueue mRecvingMsgQueue;
    MsgQueue mRecvWaitingMsgQueue;
    // Handled envelopes: gathered by the pump, then left under the lock for the receiving side.
    std::vector<std::unique_ptr<NetMsgData>> mRecvHandled;
    std::vector<std::unique_ptr<NetMsgData>> mRecvToFree;
    std::vector<uint8_t> recvData;
    std::atomic<bool> mIsReceiving = false;
    std::atomic<bool> mLost = false;
};
