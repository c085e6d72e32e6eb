#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Finds font files through fontconfig.
struct FontLocator {
    static constexpr const char* DefaultFamily = "WenQuanYi Micro Hei";

    // The file of the family; empty (and a log line) when fontconfig knows no such family.
    static std::filesystem::path Find(const std::string& family = DefaultFamily);
};

} // namespace engine
