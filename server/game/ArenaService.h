#pragma once

#include "net/proto/ProtoRecords.h"
#include "server/game/BattleService.h"

#include <cstdint>
#include <optional>
#include <vector>

class JsonModule;

namespace server {

class Database;
class MessageRouter;
class MissionService;
class RoleStatePusher;
class RoleStore;
class Session;

// The arena outside battle: the arena team, the ranking, the reward boxes and the match that
// hands over to the battle service. Each change is one transaction; GetArenaData_S2C (and the bag
// for boxes) follows the answer.
class ArenaService {
public:
    static constexpr int32_t kTeamSize = 6;
    static constexpr size_t kRankRows = 50;
    static constexpr int32_t kSecondsPerBoxMinute = 60;

    ArenaService(Database& db, RoleStore& roles, RoleStatePusher& pusher, MissionService& missions,
                 BattleService& battles, const JsonModule& tables)
        : m_Db(db), m_Roles(roles), m_Pusher(pusher), m_Missions(missions), m_Battles(battles),
          m_Tables(tables) {}

    void Register(MessageRouter& router);
    // Every box unlocks in this many seconds instead of its item's minutes; none restores those.
    void SetBoxUnlockSeconds(std::optional<int64_t> seconds) { m_BoxUnlockSeconds = seconds; }
    // The opponent for the role: the other arena team whose score is nearest (the older role on a
    // tie), else the arena table's opponent whose score is nearest.
    std::optional<ArenaOpponent> FindOpponent(int32_t roleId, int32_t score);

private:
    void OnUpOrDown(Session& session, UpOrDownArenaFightMonster_C2S& request);
    void OnSort(Session& session, SortArenaFightMonsterTeam_C2S& request);
    void OnMatch(Session& session, ArenaMatch_C2S& request);
    void OnRank(Session& session, GetRankInfo_C2S& request);
    void OnUnlockBox(Session& session, UnlockArenaBox_C2S& request);
    void OnFinishBox(Session& session, FinishArenaBox_C2S& request);
    void OnOpenBox(Session& session, OpenArenaBox_C2S& request);

    std::optional<ArenaOpponent> TableOpponent(int32_t score);

    Database& m_Db;
    RoleStore& m_Roles;
    RoleStatePusher& m_Pusher;
    MissionService& m_Missions;
    BattleService& m_Battles;
    const JsonModule& m_Tables;
    std::optional<int64_t> m_BoxUnlockSeconds;
};

} // namespace server
