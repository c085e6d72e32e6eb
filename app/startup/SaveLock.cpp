/*
 * Keeps an exclusive flock and a port number as text in the same file. PublishPort does nothing
 * until TryTake has succeeded, while ReadPort opens the file separately and needs no lock.
 */
#include "app/startup/SaveLock.h"

#include <charconv>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

SaveLock::SaveLock(std::filesystem::path path) : m_Path(std::move(path)) {}

SaveLock::~SaveLock() {
    if (m_Fd >= 0)
        ::close(m_Fd);
}

bool SaveLock::TryTake() {
    if (m_Held)
        return true;
    if (m_Fd < 0)
        m_Fd = ::open(m_Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // LOCK_NB makes a taken lock fail at once; the descriptor stays open for the next try.
    m_Held = m_Fd >= 0 && ::flock(m_Fd, LOCK_EX | LOCK_NB) == 0;
    // A port left by an earlier run must not be read while this one starts its server.
    if (m_Held)
        (void)!::ftruncate(m_Fd, 0);
    return m_Held;
}

void SaveLock::PublishPort(uint16_t port) {
    if (!m_Held)
        return;
    const std::string text = std::to_string(port) + "\n";
    if (::ftruncate(m_Fd, 0) == 0)
        (void)!::pwrite(m_Fd, text.data(), text.size(), 0);
}

std::optional<uint16_t> SaveLock::ReadPort() const {
    int fd = ::open(m_Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char buffer[16] = {};
    ssize_t count = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    // The closing newline marks a complete number: "4000\n" goes on to parsing, "40" counts as not
    // yet published.
    if (count <= 0 || buffer[count - 1] != '\n')
        return std::nullopt;
    uint16_t port = 0;
    auto [end, error] = std::from_chars(buffer, buffer + count - 1, port);
    // Refuses stray characters, zero and values above 65535.
    if (error != std::errc() || end != buffer + count - 1 || port == 0)
        return std::nullopt;
    return port;
}
