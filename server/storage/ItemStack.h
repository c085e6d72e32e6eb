#pragma once

#include <cstdint>
#include <string>

namespace server {

// One stack of the bag as the save keeps it.
struct ItemStack {
    int32_t id = 0;
    int32_t num = 0;
    std::string content;

    bool operator==(const ItemStack&) const = default;
};

} // namespace server
