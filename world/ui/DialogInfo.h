#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One page of an NPC dialog.
struct DialogInfo {
    int32_t index = -1;
    std::string strName;
    std::string strContent;
    std::vector<int32_t> listIdButton;
};
