/*
 * Replaces files whole by writing a temporary sibling, flushing it, renaming it over the target
 * and flushing the folder. Each step relies on the one before it, and a failure before the rename
 * leaves the target untouched.
 */
#include "engine/prefs/AtomicFile.h"

#include "base/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {

namespace {

bool WriteAll(int fd, std::string_view contents) {
    // A write may take only part of the data, so the loop drops what was accepted and goes on. An
    // interrupted call is retried; a result of zero counts as failure, which keeps the loop from
    // spinning.
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, meaning the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Reads errno, so call it straight after the failing call, before a close or unlink can change it.
void ReportFailure(std::string_view what, const std::filesystem::path& path) {
    Log::Error(std::string(what) + " " + path.string() + ": " + std::strerror(errno));
}

} // namespace

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& path) {
    // The same folder means the same file system, which rename needs.
    return path.string() + ".tmp";
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, int mode) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = TemporaryPathFor(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        ReportFailure("cannot create", temporary);
        return false;
    }
    bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    if (!written) {
        ReportFailure("cannot write", temporary);
    }
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        if (written) {
            ReportFailure("cannot replace", path);
        }
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself lasts through a power loss only once the folder is flushed; a failure here
    // does not change the result.
    SyncFolder(path.parent_path());
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream contents;
    // An empty file gives an empty string, not nothing.
    contents << in.rdbuf();
    return contents.str();
}

} // namespace engine
