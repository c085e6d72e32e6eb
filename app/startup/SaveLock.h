#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// One bundled server per save: the first client of a user takes an exclusive lock on a file
// beside the save and writes its server's port there; a later client finds the lock taken and
// reads the port to join that server. The lock goes with the process, even when it is killed.
class SaveLock {
public:
    explicit SaveLock(std::filesystem::path path);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // True when this process now holds the lock (also when it already did).
    bool TryTake();
    // Records the port of the server this process runs; needs the lock.
    void PublishPort(uint16_t port);
    // The port the holder published; none while it has not yet (it may still be starting).
    std::optional<uint16_t> ReadPort() const;

private:
    std::filesystem::path m_Path;
    int m_Fd = -1;
    bool m_Held = false;
};
