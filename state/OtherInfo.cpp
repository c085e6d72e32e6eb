/*
 * Parses the role's extra record from its text and looks up a video count by type.
 */
#include "state/OtherInfo.h"

#include "base/Log.h"
#include "state/Common.h"

void OtherInfo::Init(const FlatText& otherData) {
    const std::vector<std::string> fields = Common::StringToListString(otherData, '|');
    if (fields.size() < 4) {
        Log::Error("Error,获取其他信息不对，otherData = " + std::string(otherData.View()));
        return;
    }
    id = Common::ParseInt(fields[0]);
    id_info = Common::ParseInt(fields[1]);
    id_guide = Common::ParseInt(fields[2]);
    listCurAdNum = Common::StringToListInt(fields[3], '_');
}

int32_t OtherInfo::GetCurAdNumByAdType(int32_t adType) const {
    // Types start at 1, so type 3 reads entry 2; 0 and types past the end count as 0.
    if (adType < 1 || static_cast<size_t>(adType) > listCurAdNum.size())
        return 0;
    return listCurAdNum[static_cast<size_t>(adType) - 1];
}
