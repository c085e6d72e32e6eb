#pragma once

#include <string>

// One entry of a sprite, shader or sound package, served by name.
struct PoolAsset {
    std::string name;
    std::string data;
};
