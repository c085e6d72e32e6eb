#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A plain listening socket on 127.0.0.1 with a port of the system's choice, serving one client.
// Every wait is bounded, so a broken client fails a test instead of hanging it.
class SocketTestServer {
public:
    static constexpr std::chrono::milliseconds kBound{5000};

    SocketTestServer();
    ~SocketTestServer();
    SocketTestServer(const SocketTestServer&) = delete;
    SocketTestServer& operator=(const SocketTestServer&) = delete;

    uint16_t Port() const { return m_Port; }

    // Takes the connection the client made; false if none came within the bound.
    bool Accept();
    // Writes all bytes in one call where the system allows.
    void Send(std::span<const uint8_t> bytes);
    // Exactly count bytes, or fewer if the bound passed or the client closed first.
    std::vector<uint8_t> Read(size_t count);
    // What the client still wrote before it ended its stream; nothing if it did not end it in time.
    std::optional<std::vector<uint8_t>> ReadUntilClose();
    void CloseClient();

private:
    bool WaitReadable(int socket, std::chrono::steady_clock::time_point deadline) const;

    int m_Listener = -1;
    int m_Client = -1;
    uint16_t m_Port = 0;
};
