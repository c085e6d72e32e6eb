#pragma once

#include <string>

// One named asset of a package: its bytes as stored.
struct AssetEntry {
    std::string name;
    std::string data;
};
