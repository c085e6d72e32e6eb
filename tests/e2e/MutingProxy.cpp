/*
 * Listens on a loopback port and joins each accepted client to the server with two relay threads,
 * one per direction. Accept and the destructor share the socket list under the mutex, and the
 * stopping flag tells Accept to take no more connections.
 */
#include "MutingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

sockaddr_in Loopback(uint16_t port) {
    // Port and address are stored in network byte order, as the socket calls expect.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

MutingProxy::MutingProxy(uint16_t serverPort) : m_ServerPort(serverPort) {
    m_Listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    sockaddr_in address = Loopback(0);
    if (::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_Listener, 4) != 0)
        throw std::runtime_error("the proxy cannot listen");
    socklen_t length = sizeof address;
    ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_Port = ntohs(address.sin_port);
    // Started last, when the listener and port are set.
    m_Acceptor = std::thread([this] { Accept(); });
}

MutingProxy::~MutingProxy() {
    // Set before the shutdowns that wake blocked accept and recv calls. Descriptors are closed
    // after the joins, so no thread can use a number that has been reused.
    m_Stopping = true;
    ::shutdown(m_Listener, SHUT_RDWR);
    {
        std::lock_guard lock(m_Mutex);
        for (int socket : m_Sockets)
            ::shutdown(socket, SHUT_RDWR);
    }
    // Joined before the relays, because this thread is the one that adds to them.
    m_Acceptor.join();
    for (std::thread& relay : m_Relays)
        relay.join();
    for (int socket : m_Sockets)
        ::close(socket);
    ::close(m_Listener);
}

void MutingProxy::Accept() {
    while (!m_Stopping) {
        int client = ::accept(m_Listener, nullptr, nullptr);
        if (client < 0)
            return;
        int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(m_ServerPort);
        if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(client);
            ::close(server);
            continue;
        }
        std::lock_guard lock(m_Mutex);
        // Checked again under the lock: a connection added after the destructor's pass would never
        // be shut down, and joining its relays could hang.
        if (m_Stopping) {
            ::close(client);
            ::close(server);
            return;
        }
        m_Sockets.insert(m_Sockets.end(), {client, server});
        m_Relays.emplace_back([this, client, server] { Relay(client, server, false); });
        m_Relays.emplace_back([this, client, server] { Relay(server, client, true); });
    }
}

void MutingProxy::Relay(int from, int to, bool fromServer) {
    char buffer[4096];
    for (ssize_t n; (n = ::recv(from, buffer, sizeof buffer, 0)) > 0;) {
        // Muted data is still read, so the server's sends do not stall, and the client's direction
        // keeps flowing.
        if (fromServer && m_Muted)
            continue;
        // MSG_NOSIGNAL turns a closed peer into a failed send instead of a signal that would end
        // the process.
        if (::send(to, buffer, static_cast<size_t>(n), MSG_NOSIGNAL) != n)
            break;
    }
    ::shutdown(to, SHUT_WR);
}
