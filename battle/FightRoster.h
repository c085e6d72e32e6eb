#pragma once

#include "state/Define.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

class FightMonsterInfo;
class RoleInfo;

// The client's picture of one battle: two teams of roles, each role with its fighting monsters,
// and the monsters on the field. Every server record replaces it whole; a provisional picture is
// built from the begin-battle reply before the first record arrives.
class FightRoster {
public:
    using TeamList = std::vector<RoleInfo*>;

    std::vector<TeamList> listTeam;
    std::vector<FightMonsterInfo*> listCurFMInfo;

    FightRoster();
    ~FightRoster();
    FightRoster(const FightRoster&) = delete;
    FightRoster& operator=(const FightRoster&) = delete;

    // Rebuilds both teams from the record, then makes the local role's monsters Team_1.
    void UpdateFight(const FightData& fightData, int32_t localRoleId);
    // [[local role], opponents]: the local role stays the caller's, the opponents become the roster's.
    void SetProvisional(RoleInfo& localRole, std::vector<std::unique_ptr<RoleInfo>> opponents);
    // Swaps every monster's team when the first monster of the local role found is not Team_1.
    void CheckTeam(int32_t localRoleId);
    FightData GetFightData(int32_t id_fight, FightType fightType, FightState curFightState,
                           int32_t curRound) const;

    void Clear();

private:
    std::vector<std::unique_ptr<RoleInfo>> m_OwnedRoles;
};
