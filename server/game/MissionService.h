#pragma once

#include "net/proto/ProtoRecords.h"
#include "server/game/OpenMissionTypes.h"
#include "state/Define.h"

#include <cstdint>
#include <optional>
#include <vector>

class JsonModule;

namespace server {

class Database;
class MessageRouter;
class RoleStatePusher;
class RoleStore;
class Session;

// One event for the missions: `amount` more of what missions of the type count, or a target reached.
struct MissionEvent {
    MissionType type;
    int32_t amount = 0;
    std::optional<int32_t> reached;
};

// Mission progress from the server's own events, claims, the guide step and the NPC blocks that
// the arena score opens.
class MissionService {
public:
    static constexpr int32_t kGuideSteps = 3;
    static constexpr int32_t kGuideFirstMission = 10001;

    MissionService(Database& db, RoleStore& roles, RoleStatePusher& pusher, const JsonModule& tables)
        : m_Db(db), m_Roles(roles), m_Pusher(pusher), m_Tables(tables) {}

    void Register(MessageRouter& router);
    // Counts an event inside the caller's transaction; true when the missions changed (the caller
    // pushes them after its answer). The caller commits right after: a change it undoes instead
    // must be followed by Forget.
    bool Track(int32_t roleId, MissionType type, int32_t amount,
               std::optional<int32_t> reached = std::nullopt);
    // Several events in order, with one reading and writing of the missions.
    bool Track(int32_t roleId, const std::vector<MissionEvent>& events);
    // False when no mission of the role counts events of the type now: its event need not be made.
    bool Counts(int32_t roleId, MissionType type) const;
    // Forgets which missions the roles have open, after changes to them were lost.
    void Forget() { m_Open.Clear(); }

private:
    void OnReward(Session& session, RewardMission_C2S& request);
    void OnChangeGuide(Session& session, ChangeGuide_C2S& request);
    void OnChangeNpcBlock(Session& session, ChangeNpcBlockInfo_C2S& request);

    Database& m_Db;
    RoleStore& m_Roles;
    RoleStatePusher& m_Pusher;
    const JsonModule& m_Tables;
    OpenMissionTypes m_Open;
};

} // namespace server
