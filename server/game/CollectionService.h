#pragma once

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace server {

class Database;
class MessageRouter;
class MissionService;
class RoleStatePusher;
class RoleStore;
class Session;

// Changes to the monster collection: the team, release, healing and decomposition. Each change is
// one transaction committed before the answer; the changed monsters follow the answer
// (SendAnyMonsterData_S2C), or the whole collection when a monster left it.
class CollectionService {
public:
    static constexpr int32_t kTeamSize = 6;

    CollectionService(Database& db, RoleStore& roles, RoleStatePusher& pusher, MissionService& missions)
        : m_Db(db), m_Roles(roles), m_Pusher(pusher), m_Missions(missions) {}

    void Register(MessageRouter& router);

private:
    void OnUpOrDown(Session& session, UpOrDownFightMonster_C2S& request);
    void OnSortTeam(Session& session, SortFightMonsterTeam_C2S& request);
    void OnRelease(Session& session, ReleaseMonster_C2S& request);
    void OnRestoreAll(Session& session, RestoreAllMonster_C2S& request);
    void OnDecompose(Session& session, DecomposeMonster_C2S& request);

    // The team change, or nothing when the team rules refuse it.
    std::optional<MonsterData> ChangeTeam(const std::vector<MonsterData>& collection, int32_t monsterId,
                                          bool isUp);
    // Why the monster may not leave the collection, or nothing when it may.
    std::optional<std::string> KeepReason(int32_t roleId, const MonsterData& monster);

    Database& m_Db;
    RoleStore& m_Roles;
    RoleStatePusher& m_Pusher;
    MissionService& m_Missions;
};

} // namespace server
