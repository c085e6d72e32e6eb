#pragma once

#include <string>

namespace server {

// Keeps a second server off the save this one uses. The server holds its logged-in roles' records
// in memory and does not read them back, so the changes of a second writer would be lost or
// overwritten. An exclusive flock on the save file itself (SQLite's own locks are fcntl locks,
// which it leaves alone), held by a descriptor that stays open until the destructor: it must come
// after SQLite has closed the file, since closing any descriptor of the file drops the process's
// fcntl locks on it.
class SaveLock {
public:
    // Throws StorageError when another server holds the save.
    explicit SaveLock(const std::string& path);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    int m_Fd = -1;
};

} // namespace server
