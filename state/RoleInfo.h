#pragma once

#include "base/Vec3.h"
#include "state/Define.h"
#include "state/FightMonsterInfo.h"
#include "state/FlatText.h"
#include "state/ItemInfo.h"
#include "state/MonsterInfo.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct NpcInfoJsonItem;

// One role: the local player's mirror of the server's state, or the holder of a battle side.
// It owns its monsters; the team entries and showMonsterInfo link monsters of the collection, which
// stay at their addresses across updates, so the role itself is neither copied nor moved.
class RoleInfo {
public:
    static constexpr int32_t kShowSlotLimit = 100;

    std::string userName;
    UserState userState = UserState::Nomal;
    int32_t id_map = 1;
    int32_t id_transmit = 1;
    Vec3 pos;
    int32_t level = 0;
    int32_t exp = 0;
    int32_t id_icon = 0;
    int32_t gold = 0;
    int32_t diamond = 0;
    int32_t id_arena = 0;
    int32_t id_mission = 0;
    int32_t id_other = 0;
    int32_t id_activity = 0;
    std::vector<std::unique_ptr<MonsterInfo>> listMonsterInfo;
    std::vector<std::unique_ptr<FightMonsterInfo>> listFightMonsterInfo;
    int32_t count_monster = 30;
    int32_t count_item = 20;
    std::vector<ItemInfo> listItemInfo;
    std::string listStrNpcBlockId;
    MonsterInfo* showMonsterInfo = nullptr;
    std::vector<std::unique_ptr<FightMonsterInfo>> listFightingFMInfo;

    RoleInfo() = default;
    RoleInfo(const RoleInfo&) = delete;
    RoleInfo& operator=(const RoleInfo&) = delete;

    void Init();
    void UpdateInfo(const InfoData& infoData);
    void StrPosToPosInfo(const FlatText& strPos);
    std::string PosInfoToString() const;

    // A missing list (nullptr) leaves the collection as it is.
    void UpdateAllMonsterInfo(const std::vector<MonsterData>* list);
    void UpdateAnyMonsterInfo(const std::vector<MonsterData>& list);
    void UpdateListFightMonsterInfo();
    void UpdateShowMonsterInfo();
    void SetNpcBlockId(int32_t id_npcBlock);

    void SetNpcInfo(const NpcInfoJsonItem& npcInfo, bool isPositive);
    void SetArenaFightingInfo(const std::vector<FightMonsterData>& listFMata, Team t, bool isPositive);
    void SetListFighting(const std::vector<std::unique_ptr<FightMonsterInfo>>& list, Team t, bool isPositive);
    void SetTeam(Team t);
    FightMonsterInfo* GetHeadFMInfo() const;

private:
    bool HoldsMonster(const MonsterInfo* monster) const;
};
