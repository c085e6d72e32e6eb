#pragma once

#include "state/DefineClient.h"

#include "net/ProtoRecords.h"

#include <cstdint>
#include <string>

// Display helpers of the screens: colours, nature labels and mission texts.
class CommonClient {
public:
    // The HTML colour code of a named colour; black for a value outside the table.
    static std::string GetColor(ColorType type);
    // "<color=C>Name</color>  " of a nature, or "" without its row.
    static std::string GetStrNature(int32_t id_nature);
    static std::string GetMissionStrName(const MissionItemData& itemData);
    static std::string GetMissionStrDes(const MissionItemData& itemData);
    static std::string GetMissionStrNum(const MissionItemData& itemData);
    static std::string GetNearNpcNameColor(int32_t npcType);
};
