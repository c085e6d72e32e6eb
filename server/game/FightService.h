#pragma once

#include "server/battle/BattleDirectory.h"
#include "server/game/BattleService.h"
#include "server/game/FightJournal.h"
#include "server/game/FightStarts.h"
#include "server/game/FightStore.h"

#include <cstdint>
#include <map>
#include <random>

class JsonModule;

namespace server {

class Database;
class MissionService;
class RoleStatePusher;
class RoleStore;
class SessionRegistry;

struct FightServiceParts {
    const JsonModule& tables;
    Database& db;
    RoleStore& roles;
    MissionService& missions;
    SessionRegistry& sessions;
    RoleStatePusher& pusher;
    // Of the battles' seeds.
    uint32_t seed = 0;
};

// The battles of the logged-in roles: starts them, feeds them the roles' messages, sends what they
// answer to whichever session holds each role, keeps every accepted message in the save until the
// end, then stores the result and pushes the records it changed. A battle outlives its session.
class FightService final : public BattleService {
public:
    // Replays the battles the save left unfinished.
    explicit FightService(const FightServiceParts& parts);

    void Handle(Session& session, int32_t roleId, uint16_t id, IProtoRecord& record) override;
    int32_t UnfinishedBattleOf(int32_t roleId) override;
    std::map<int32_t, int32_t> SpentInBattle(int32_t roleId) override;
    // Called by the arena service with the opponent it matched; sends BeginFightArena_S2C.
    bool StartArenaBattle(Session& session, int32_t roleId, const ArenaOpponent& opponent) override;
    // Forgets the battles in memory and replays the save's, after changes to them were lost.
    void Reload();

private:
    // False (after the refusal of `id`, when it has an answer) for a start the role may not make.
    bool Start(Session& session, int32_t roleId, uint16_t id, std::optional<BattleSetup> setup,
               int32_t id_npc);
    void Continue(Session& session, int32_t roleId, uint16_t id, IProtoRecord& record);
    struct Fed {
        BattleReply reply;
        // The engine took the message: it changed the battle and belongs in the journal.
        bool accepted = false;
    };
    // Feeds one message of the role to its battle; the answer is not sent.
    static Fed Feed(BattleEngine& battle, int32_t roleId, uint16_t id, IProtoRecord& record);
    void Resume(JournalEntry entry);
    void AttachKeeper(BattleSetup& setup);
    // Stores the results of finished battles and forgets them; the changes by role.
    std::map<int32_t, FightChanges> KeepFinished();
    void Send(BattleReply reply);
    void Push(const std::map<int32_t, FightChanges>& changes);

    const JsonModule& m_Tables;
    RoleStore& m_Roles;
    SessionRegistry& m_Sessions;
    RoleStatePusher& m_Pusher;
    std::mt19937 m_Random;
    FightJournal m_Journal;
    FightStore m_Store;
    FightStarts m_Starts;
    BattleDirectory m_Battles;
    // The NPC block each NPC battle in progress is for.
    std::map<int32_t, int32_t> m_NpcOfBattle;
};

} // namespace server
