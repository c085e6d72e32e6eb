/*
 * Holds one ranking row and converts it to and from a single string joined by underscores. The
 * string form of Init parses the fields and hands them to the other Init.
 */
#include "features/ArenaRankInfo.h"

#include "base/Log.h"
#include "state/Common.h"

void ArenaRankInfo::Init(int32_t idInfo, int32_t newLevel, int32_t idIcon, const std::string& newName,
                         int32_t newScore) {
    id_info = idInfo;
    level = newLevel;
    id_icon = idIcon;
    name = newName;
    score = newScore;
}

void ArenaRankInfo::Init(const std::string& data) {
    const std::vector<std::string> parts = Common::StringToListString(data, '_');
    if (parts.size() < kStringParts) {
        Log::Error("ArenaRankInfo 传入的数据长度不对 data = " + data);
        // Data that is too short leaves the earlier values in place.
        return;
    }
    // The numbers never hold an underscore, so whatever lies between the third and the last is the
    // name, underscores included.
    std::string joinedName = parts[3];
    // Stops before the last part, which is the score: "3_20_7_a_b_900" gives the name "a_b" and
    // the score 900.
    for (size_t part = 4; part + 1 < parts.size(); ++part)
        joinedName += '_' + parts[part];
    Init(Common::ParseInt(parts[0]), Common::ParseInt(parts[1]), Common::ParseInt(parts[2]), joinedName,
         Common::ParseInt(parts.back()));
}

std::string ArenaRankInfo::GetStringData() const {
    // The name goes in unescaped; Init can still read it back because only the name may contain
    // underscores.
    return Common::Format("{0}_{1}_{2}_{3}_{4}", {std::to_string(id_info), std::to_string(level),
                                                  std::to_string(id_icon), name, std::to_string(score)});
}
