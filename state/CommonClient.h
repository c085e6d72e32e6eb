#pragma once

#include "state/DefineClient.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FightMonsterInfo;
class ItemInfo;
class MonsterInfo;
class RoleInfo;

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

    // Whether the monster may be given up (released, decomposed, used as a material): it stands in
    // neither the role's team nor the arena team (none while the role has no arena state).
    static bool CheckMonsterCanDelete(const RoleInfo& role,
                                      const std::vector<std::unique_ptr<FightMonsterInfo>>* arenaTeam,
                                      int32_t id_monsterSql);
    // The count an item shows: a money item the holding of that money (gold and diamonds from the
    // role, the arena's two from the arena state, "0" for any other), any other item its count.
    static std::string GetNumString(const ItemInfo& itemInfo, const RoleInfo& role, int32_t arenaScore,
                                    int32_t arenaMoney);
    // A healing item helps a monster that still stands; a revive item may go to any monster.
    static bool FightMonsterCanUseItem(const MonsterInfo& monsterInfo, const ItemInfo& itemInfo);
    static bool IsInTeam(const std::vector<std::unique_ptr<FightMonsterInfo>>& team, int32_t id_monsterSql);
};
