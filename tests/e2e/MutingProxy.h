#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// A TCP relay on loopback between one client and a server. Muted, it swallows whatever the server
// sends, so the client sees a server that has stopped answering while the connection stays up.
class MutingProxy {
public:
    explicit MutingProxy(uint16_t serverPort);
    ~MutingProxy();
    MutingProxy(const MutingProxy&) = delete;
    MutingProxy& operator=(const MutingProxy&) = delete;

    uint16_t Port() const { return m_Port; }
    void Mute() { m_Muted = true; }

private:
    void Accept();
    void Relay(int from, int to, bool fromServer);

    uint16_t m_ServerPort;
    int m_Listener = -1;
    uint16_t m_Port = 0;
    std::atomic<bool> m_Muted = false;
    std::atomic<bool> m_Stopping = false;
    std::mutex m_Mutex;
    std::vector<int> m_Sockets;
    std::thread m_Acceptor;
    std::vector<std::thread> m_Relays;
};
