/*
 * Builds the battle's picture from a server record or from roles handed in, and turns it back into
 * a record. m_OwnedRoles owns the roles and each role owns its monsters, while listTeam and
 * listCurFMInfo only borrow. Clear and both ways of building a picture destroy the old roles, so
 * pointers kept elsewhere must be dropped by then.
 */
#include "battle/FightRoster.h"

#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"

// Defaulted here, where RoleInfo is complete: the unique_ptr members need the full type to delete
// it.
FightRoster::FightRoster() = default;
FightRoster::~FightRoster() = default;

void FightRoster::Clear() {
    listTeam.clear();
    listCurFMInfo.clear();
    m_OwnedRoles.clear();
}

void FightRoster::UpdateFight(const FightData& fightData, int32_t localRoleId) {
    Clear();
    for (const FightTeamData& teamData : fightData.listTeamData) {
        TeamList team;
        for (const FightRoleData& roleData : teamData.listFRData) {
            auto role = std::make_unique<RoleInfo>();
            role->userName = roleData.userName.value_or("");
            for (const FightMonsterData& fmData : roleData.listFMData) {
                auto entry = std::make_unique<FightMonsterInfo>();
                entry->Init(role.get(), fmData);
                // Stand 0 means off the field. The raw pointer is taken before the move below and
                // stays good, as moving a unique_ptr does not move the monster.
                if (entry->id_fightPos != 0)
                    listCurFMInfo.push_back(entry.get());
                role->listFightingFMInfo.push_back(std::move(entry));
            }
            team.push_back(role.get());
            m_OwnedRoles.push_back(std::move(role));
        }
        listTeam.push_back(std::move(team));
    }
    CheckTeam(localRoleId);
}

void FightRoster::SetProvisional(RoleInfo& localRole, std::vector<std::unique_ptr<RoleInfo>> opponents) {
    // Destroys the roles of the last picture, so localRole must not be one of them; it must also
    // outlive this picture. listCurFMInfo is left empty for the caller to fill.
    Clear();
    TeamList enemies;
    for (auto& role : opponents) {
        enemies.push_back(role.get());
        m_OwnedRoles.push_back(std::move(role));
    }
    listTeam.push_back({&localRole});
    listTeam.push_back(std::move(enemies));
}

void FightRoster::CheckTeam(int32_t localRoleId) {
    bool swap = false;
    for (const TeamList& team : listTeam)
        for (const RoleInfo* role : team)
            for (const auto& entry : role->listFightingFMInfo)
                if (entry->monsterInfo && entry->monsterInfo->id_info == localRoleId) {
                    // The break leaves only this role's monsters, so each role is judged by its
                    // first match, and one match outside Team_1 is enough to swap.
                    swap = swap || entry->team != Team::Team_1;
                    break;
                }
    if (!swap)
        return;
    // Both sides flip together, which keeps the opponents opposed.
    for (const TeamList& team : listTeam)
        for (RoleInfo* role : team)
            for (const auto& entry : role->listFightingFMInfo)
                entry->team = entry->team == Team::Team_1 ? Team::Team_2 : Team::Team_1;
}

FightData FightRoster::GetFightData(int32_t id_fight, FightType fightType, FightState curFightState,
                                    int32_t curRound) const {
    FightData data;
    data.id_fight = id_fight;
    data.fightType = static_cast<int32_t>(fightType);
    data.curFightState = static_cast<int32_t>(curFightState);
    data.curRound = curRound;
    for (const TeamList& team : listTeam) {
        FightTeamData teamData;
        for (const RoleInfo* role : team) {
            FightRoleData roleData;
            roleData.userName = role->userName;
            for (const auto& entry : role->listFightingFMInfo) {
                FightMonsterData fmData;
                // A slot without monster data is still written, with id 0, so the order and number
                // of slots survive.
                fmData.id_monsterSql = entry->monsterInfo ? entry->monsterInfo->id : 0;
                fmData.fightMonsterData = entry->GetStringFightMonsterData();
                roleData.listFMData.push_back(std::move(fmData));
            }
            teamData.listFRData.push_back(std::move(roleData));
        }
        data.listTeamData.push_back(std::move(teamData));
    }
    return data;
}
