/*
 * Works out the per-user folders from the environment on each call, without creating them.
 */
#include "engine/prefs/UserFolders.h"

#include <cstdlib>

namespace engine {

namespace {

std::filesystem::path FromEnvironment(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    if (value && *value) {
        return std::filesystem::path(value) / "sealbound";
    }
    const char* home = std::getenv("HOME");
    // Without a usable HOME the folders land under the current one, such as ./.config/sealbound
    // for Config.
    std::filesystem::path base =
        home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
    return base / fallbackUnderHome / "sealbound";
}

} // namespace

std::filesystem::path UserFolders::Config() {
    return FromEnvironment("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path UserFolders::Data() {
    return FromEnvironment("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path UserFolders::Cache() {
    return FromEnvironment("XDG_CACHE_HOME", ".cache");
}

} // namespace engine
