/*
 * Locks the save without waiting, so a second server gets an exception instead of blocking.
 */
#include "server/storage/SaveLock.h"

#include "server/storage/StorageError.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace server {

SaveLock::SaveLock(const std::string& path) {
    // SQLite keeps such databases private to one connection, so m_Fd stays -1.
    if (path.empty() || path == ":memory:")
        return;
    // Owner-only, as the Database makes a new save.
    m_Fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_Fd < 0)
        throw StorageError("cannot open " + path + ": " + std::strerror(errno));
    // A throwing constructor gets no destructor call, so this branch closes the descriptor itself.
    if (::flock(m_Fd, LOCK_EX | LOCK_NB) != 0) {
        // Read errno before close can overwrite it.
        const bool held = errno == EWOULDBLOCK;
        const std::string reason = std::strerror(errno);
        ::close(m_Fd);
        throw StorageError(held ? "the save " + path + " is in use by another server"
                                : "cannot lock " + path + ": " + reason);
    }
}

SaveLock::~SaveLock() {
    // Closing also drops the flock.
    if (m_Fd >= 0)
        ::close(m_Fd);
}

} // namespace server
