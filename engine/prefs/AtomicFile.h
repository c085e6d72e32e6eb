#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and writes. A write goes to a temporary file beside the target, is flushed to
// the disk and then renamed over the target, so a reader sees either the old or the new contents.
struct AtomicFile {
    static bool Write(const std::filesystem::path& path, std::string_view contents, int mode = 0644);
    // Nothing when the file does not exist or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
};

} // namespace engine
