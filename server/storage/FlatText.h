#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The game's separator-joined number lists ("1_2_3"), as the save stores small lists.
class FlatText {
public:
    static std::string JoinInts(const std::vector<int32_t>& values, char separator);
    // Throws StorageError on a piece that is not a number: the save is corrupt.
    static std::vector<int32_t> SplitInts(std::string_view text, char separator);
};

} // namespace server
