/*
 * Runs the server end of one TCP connection for tests. The constructor already binds and listens,
 * so a client may connect before Accept is called, but Accept must succeed before bytes can be
 * sent or read, since it stores the client's descriptor. Accept and both reads wait through
 * WaitReadable against a deadline set when the call starts. Setup and send failures throw, while a
 * wait that runs out comes back as false, a short result or nullopt.
 */
#include "support/SocketTestServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace {
std::system_error LastError(const char* operation) {
    return std::system_error(errno, std::generic_category(), operation);
}
} // namespace

SocketTestServer::SocketTestServer() {
    m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_Listener < 0)
        throw LastError("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw LastError("bind");
    if (::listen(m_Listener, 4) != 0)
        throw LastError("listen");
    // The port was bound as 0, so the number the system picked has to be read back.
    socklen_t length = sizeof address;
    if (::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw LastError("getsockname");
    m_Port = ntohs(address.sin_port);
}

SocketTestServer::~SocketTestServer() {
    CloseClient();
    ::close(m_Listener);
}

bool SocketTestServer::Accept() {
    if (!WaitReadable(m_Listener, std::chrono::steady_clock::now() + kBound))
        return false;
    m_Client = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (m_Client < 0)
        return false;
    // Without this, small frames could be held back to be merged with later ones.
    const int on = 1;
    ::setsockopt(m_Client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return true;
}

void SocketTestServer::Send(std::span<const uint8_t> bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        // Writing to a closed client then fails with an error, and so an exception, instead of a
        // signal that would end the test process.
        const ssize_t count = ::send(m_Client, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (count < 0)
            throw LastError("send");
        written += static_cast<size_t>(count);
    }
}

std::vector<uint8_t> SocketTestServer::Read(size_t count) {
    // One deadline covers the whole call, so a client that trickles bytes cannot stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    std::vector<uint8_t> bytes(count);
    size_t got = 0;
    while (got < count && WaitReadable(m_Client, deadline)) {
        const ssize_t n = ::recv(m_Client, bytes.data() + got, count - got, 0);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

std::optional<std::vector<uint8_t>> SocketTestServer::ReadUntilClose() {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    std::vector<uint8_t> bytes;
    uint8_t chunk[256];
    while (WaitReadable(m_Client, deadline)) {
        const ssize_t n = ::recv(m_Client, chunk, sizeof chunk, 0);
        // Zero is the orderly end of the stream and a negative count an error such as a reset;
        // both end the read with what came so far.
        if (n <= 0)
            return bytes;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return std::nullopt;
}

void SocketTestServer::CloseClient() {
    if (m_Client >= 0)
        ::close(m_Client);
    // Reset so that a second call, such as the destructor's, does not close a descriptor twice.
    m_Client = -1;
}

bool SocketTestServer::WaitReadable(int socket, std::chrono::steady_clock::time_point deadline) const {
    for (;;) {
        // Worked out anew on each pass, so a poll broken off by a signal goes on with only the
        // time that is left.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{socket, POLLIN, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}
