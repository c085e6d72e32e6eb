/*
 * Runs a TCP connection with a send worker, a receive worker and a pumping main thread. SendMsg
 * queues envelopes that the send worker packs and writes; the receive worker gathers bytes, cuts
 * frames and queues them for Update, which dispatches them and hands them back for freeing.
 * mIsRunning keeps both loops going, and mLost tells the main thread of an end this side did not
 * ask for. Threads and socket are released only after both workers have stopped, and never from a
 * worker.
 */
#include "net/socket/SocketClint.h"

#include "base/Log.h"
#include "net/proto/NetMsgDataPool.h"
#include "net/proto/NetUtilcs.h"
#include "net/socket/NetMsg.h"

#include <array>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <span>
#include <stdexcept>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr size_t kReadSize = 1024;
constexpr size_t kFrameHeaderSize = 4;

// Set on the two workers, which must never join themselves.
thread_local const SocketClint* tWorkerOf = nullptr;

// A local static is built on first use, so a hook can be installed before any connection exists.
SocketClint::NoticeHook& NoticeHookSlot() {
    static SocketClint::NoticeHook hook;
    return hook;
}

std::function<void()>& ConnectedHookSlot() {
    static std::function<void()> hook;
    return hook;
}

// Call it straight after the failing operation, before another call can overwrite errno.
std::system_error LastError(const char* operation) {
    return std::system_error(errno, std::generic_category(), operation);
}

// The server's bytes are outside input: a frame that fails to decode is queued as an absent envelope.
std::unique_ptr<NetMsgData> Decode(std::span<const uint8_t> frame) {
    try {
        return NetUtilcs::UnpackNetMsg(frame);
    } catch (const std::exception& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

} // namespace

SocketClint::~SocketClint() {
    Disconnect();
}

bool SocketClint::Connect(const std::string& host, uint16_t port) {
    // An open connection counts as success, even if another host or port is asked for.
    if (mIsRunning)
        return true;
    if (host.empty()) {
        Log::Error("NetMgr.Connect host is null");
        return false;
    }
    // A connection ended by its own send worker still has threads to join and a socket to close.
    // Assigning over a joinable std::thread would end the process.
    ReleaseConnection();
    // Cleared after the join, so a worker of the old connection cannot set it again.
    mLost = false;
    try {
        OpenSocket(host, port);
        // Must be set before the workers start: their loops test it first and would end at once.
        // The connected hook needs it too, as SendMsg drops records while it is false.
        mIsRunning = true;
        InitTreadAndQueue();
        if (ConnectedHookSlot())
            ConnectedHookSlot()();
        return true;
    } catch (const std::exception& error) {
        Log::Error(error.what());
        // If opening failed, no worker exists and this just closes the socket, if one was made. If
        // the hook threw, it stops and joins the running workers as well.
        Disconnect();
        ShowNotice("无法连接服务器a ");
        return false;
    }
}

void SocketClint::OpenSocket(const std::string& host, uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int resolved = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (resolved != 0)
        throw std::runtime_error(host + ": " + gai_strerror(resolved));
    // Frees the address list on every way out, including the throws below. Only the first address
    // found is tried.
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> first(found, &freeaddrinfo);

    mSocket = ::socket(first->ai_family, first->ai_socktype | SOCK_CLOEXEC, first->ai_protocol);
    if (mSocket < 0)
        throw LastError("socket");
    if (::connect(mSocket, first->ai_addr, first->ai_addrlen) != 0)
        throw LastError("connect");
}

// Needs no locks, because Connect has joined the old workers and the new ones start at the end.
// Clearing recvData keeps half a frame from the old stream from being joined to the new one.
void SocketClint::InitTreadAndQueue() {
    mSendingMsgQueue.clear();
    mSendWaitingMsgQueue.clear();
    mRecvingMsgQueue.clear();
    mRecvWaitingMsgQueue.clear();
    mRecvHandled.clear();
    mRecvToFree.clear();
    recvData.clear();
    mIsReceiving = true;
    mSendThread = std::thread([this] {
        tWorkerOf = this;
        Send();
    });
    mRecvThread = std::thread([this] {
        tWorkerOf = this;
        Receive();
    });
}

void SocketClint::SendMsg(ProtoDefine id, std::unique_ptr<IProtoRecord> record) {
    if (!mIsRunning)
        return;
    std::lock_guard lock(mSendLock);
    mSendWaitingMsgQueue.push_back(
        NetMsgDataPool::GetMsgData(static_cast<uint16_t>(id), std::move(record), 0));
    mSendSignal.notify_one();
}

void SocketClint::Send() {
    while (mIsRunning) {
        if (mSendingMsgQueue.empty()) {
            std::unique_lock lock(mSendLock);
            mSendSignal.wait(lock, [this] { return !mSendWaitingMsgQueue.empty() || !mIsRunning; });
            // Takes the whole batch at once, so the slow writes happen outside the lock and
            // senders wait only for the swap. On a stop it may take nothing, and the loop test
            // then ends the worker.
            std::swap(mSendingMsgQueue, mSendWaitingMsgQueue);
            continue;
        }
        std::unique_ptr<NetMsgData> envelope = std::move(mSendingMsgQueue.front());
        mSendingMsgQueue.pop_front();
        try {
            WriteFrame(*envelope);
        } catch (const std::exception& error) {
            Log::Error(error.what());
            // Set before Disconnect, which on this thread stops the other worker but returns
            // before joining or clearing the flag. The main thread then finds it in
            // TakeConnectionLost.
            mLost = true;
            Disconnect();
        }
    }
    // Envelopes not yet written are dropped when the connection ends.
    mSendingMsgQueue.clear();
    std::lock_guard lock(mSendLock);
    mSendWaitingMsgQueue.clear();
}

void SocketClint::WriteFrame(const NetMsgData& envelope) const {
    const std::vector<uint8_t> frame = NetUtilcs::PackNetMsg(envelope);
    size_t written = 0;
    // send may take only part of the frame: if 1000 of 1500 bytes go out, the next pass offers the
    // remaining 500.
    while (written < frame.size()) {
        // No SIGPIPE: a peer that has gone away is a write failure, not the end of the process.
        const ssize_t count = ::send(mSocket, frame.data() + written, frame.size() - written, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw LastError("send");
        written += static_cast<size_t>(count);
    }
}

void SocketClint::Receive() {
    std::array<uint8_t, kReadSize> buffer;
    while (mIsRunning) {
        const ssize_t count = ::recv(mSocket, buffer.data(), buffer.size(), 0);
        if (count < 0 && errno == EINTR)
            continue;
        // A failed read or the end of the stream ends the worker; the main thread is told of it
        // unless this side is disconnecting.
        if (count <= 0) {
            if (mIsRunning)
                mLost = true;
            break;
        }
        // One read may hold part of a frame or several, so new bytes are joined to what the last
        // cut left over.
        std::vector<uint8_t> pending;
        pending.reserve(recvData.size() + static_cast<size_t>(count));
        pending.insert(pending.end(), recvData.begin(), recvData.end());
        pending.insert(pending.end(), buffer.begin(), buffer.begin() + count);
        recvData = std::move(pending);
        CutFrames();
    }
    // From here on HandBack frees handled envelopes itself.
    mIsReceiving = false;
}

void SocketClint::CutFrames() {
    while (!recvData.empty()) {
        // The length leaves out the header. With a length of 10 the frame is 14 bytes: 12 held
        // bytes wait for the next read, while 30 yield one frame and leave 16 for the next pass.
        const size_t frameSize = NetUtilcs::GetUnpackNetMsgLength(recvData) + kFrameHeaderSize;
        if (frameSize > recvData.size())
            return;
        std::unique_ptr<NetMsgData> envelope = Decode(std::span<const uint8_t>(recvData).first(frameSize));
        recvData =
            std::vector<uint8_t>(recvData.begin() + static_cast<std::ptrdiff_t>(frameSize), recvData.end());
        // A frame that failed to decode has still been removed from recvData, so the frames after
        // it are read as usual.
        QueueReceived(std::move(envelope));
    }
}

void SocketClint::QueueReceived(std::unique_ptr<NetMsgData> envelope) {
    std::vector<std::unique_ptr<NetMsgData>> handled;
    {
        std::lock_guard lock(mRecvLock);
        mRecvWaitingMsgQueue.push_back(std::move(envelope));
        // Only the swap happens under the lock; the recycling below runs after it is released, so
        // the pump is not held up.
        handled.swap(mRecvToFree);
    }
    for (std::unique_ptr<NetMsgData>& done : handled)
        NetMsgDataPool::RecyleMsgData(std::move(done));
}

void SocketClint::HandBack(std::vector<std::unique_ptr<NetMsgData>>& handled) {
    if (handled.empty())
        return;
    // With the receive worker gone nothing would free them: the pump does.
    if (!mIsReceiving) {
        handled.clear();
        return;
    }
    std::lock_guard lock(mRecvLock);
    if (mRecvToFree.empty()) {
        // The usual case costs one swap, and the caller gets the empty vector back.
        mRecvToFree.swap(handled);
        return;
    }
    mRecvToFree.insert(mRecvToFree.end(), std::make_move_iterator(handled.begin()),
                       std::make_move_iterator(handled.end()));
    // The moved-from pointers are null but still counted, so they must be cleared before the pump
    // gathers more.
    handled.clear();
}

void SocketClint::Update() {
    if (!mIsRunning)
        return;
    // The lock is needed only when the pump's own queue has run out. Envelopes that arrive during
    // the loop below wait for the next call.
    if (mRecvingMsgQueue.empty()) {
        std::lock_guard lock(mRecvLock);
        if (mRecvWaitingMsgQueue.empty())
            return;
        std::swap(mRecvingMsgQueue, mRecvWaitingMsgQueue);
    }
    // mIsRunning is tested again for each envelope because a handler may disconnect; the rest then
    // stay undispatched.
    while (mIsRunning && !mRecvingMsgQueue.empty()) {
        std::unique_ptr<NetMsgData> envelope = std::move(mRecvingMsgQueue.front());
        mRecvingMsgQueue.pop_front();
        NetMsg::DispatcherMsg(envelope.get());
        if (envelope)
            mRecvHandled.push_back(std::move(envelope));
    }
    HandBack(mRecvHandled);
}

bool SocketClint::TakeConnectionLost() {
    if (!mLost)
        return false;
    // While still running, the report waits for both queues to empty. Once stopped, Update pumps
    // nothing more, so waiting would never end.
    if (mIsRunning) {
        std::lock_guard lock(mRecvLock);
        if (!mRecvingMsgQueue.empty() || !mRecvWaitingMsgQueue.empty())
            return false;
    }
    Disconnect();
    return true;
}

void SocketClint::Sever() {
    // mIsRunning stays true, which is what makes the receive worker count the end as a loss.
    if (mIsRunning && ::shutdown(mSocket, SHUT_RDWR) != 0)
        Log::Error(LastError("shutdown").what());
}

void SocketClint::Disconnect() {
    // The exchange lets just one caller stop the workers, even if the main thread and the send
    // worker get here together.
    if (mIsRunning.exchange(false))
        StopWorkers();
    // A worker cannot join itself, so the release is left to a later Disconnect or Connect on
    // another thread.
    if (tWorkerOf == this)
        return;
    ReleaseConnection();
    // The workers are joined: an end they saw is this side's own.
    mLost = false;
}

void SocketClint::OnDestroy() {
    Disconnect();
    mIsRunning = false;
}

void SocketClint::StopWorkers() {
    // Shutting down wakes a receive worker blocked in a read; closing alone would not.
    if (::shutdown(mSocket, SHUT_RDWR) != 0)
        Log::Error(LastError("shutdown").what());
    // mIsRunning is already false. Taking the lock means the send worker is either waiting or has
    // yet to test its condition; without it the wake-up could fall between test and sleep, and the
    // join would hang.
    std::lock_guard lock(mSendLock);
    mSendSignal.notify_all();
}

// Joins come before the close, since the workers use mSocket until they end and a closed
// descriptor number can be reused.
void SocketClint::ReleaseConnection() {
    if (mSendThread.joinable())
        mSendThread.join();
    if (mRecvThread.joinable())
        mRecvThread.join();
    if (mSocket >= 0) {
        ::close(mSocket);
        // Marks the socket as released, so a repeated call does not close it twice.
        mSocket = -1;
    }
}

void SocketClint::SetNoticeHook(NoticeHook hook) {
    NoticeHookSlot() = std::move(hook);
}

void SocketClint::SetConnectedHook(std::function<void()> hook) {
    ConnectedHookSlot() = std::move(hook);
}

void SocketClint::ShowNotice(const std::string& text) {
    if (NoticeHookSlot())
        NoticeHookSlot()(text);
    else
        Log::Info(text);
}
