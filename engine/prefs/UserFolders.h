#pragma once

#include <filesystem>

namespace engine {

// The per-user folders of the XDG layout, with "sealbound" appended.
struct UserFolders {
    // $XDG_CONFIG_HOME/sealbound, or ~/.config/sealbound.
    static std::filesystem::path Config();
    // $XDG_DATA_HOME/sealbound, or ~/.local/share/sealbound.
    static std::filesystem::path Data();
    // $XDG_CACHE_HOME/sealbound, or ~/.cache/sealbound: files made again when they are gone.
    static std::filesystem::path Cache();
};

} // namespace engine
