#pragma once

#include "state/FlatText.h"

#include <cstdint>
#include <vector>

// The role's small extra record: guide progress and rewarded-video counts.
// Its text form is "id|id_info|id_guide|count_count_...".
class OtherInfo {
public:
    int32_t id = 0;
    int32_t id_info = 0;
    int32_t id_guide = 0;
    // Entry i counts the videos of AdType i + 1.
    std::vector<int32_t> listCurAdNum;

    // A text of fewer than four fields is logged and changes nothing.
    void Init(const FlatText& otherData);
    int32_t GetCurAdNumByAdType(int32_t adType) const;
};
