/*
 * Runs battles from the request to the stored result. Handle sends a begin request through
 * FightStarts to Start, which journals the setup and hands it to the engine, and sends later
 * messages to Continue, which feeds them to the role's engine. After either, KeepFinished stores
 * the results of battles that ended. The journal, the battle directory and m_NpcOfBattle describe
 * the same battles under the same ids, so a battle that is dropped must leave all three. At
 * construction and in Reload the journal is replayed through the same Feed that serves live
 * messages.
 */
#include "server/game/FightService.h"

#include "base/Log.h"
#include "net/proto/ErrorCodeDefine.h"
#include "net/proto/ProtoRecords.h"
#include "server/game/RoleStatePusher.h"
#include "server/net/Outbox.h"
#include "server/net/SessionRegistry.h"

namespace server {

namespace {

constexpr int32_t kSuccess = static_cast<int32_t>(ErrorCodeDefine::Code_Success);

// The engine answers the sender first; an answer with code 1 means the message changed the battle.
template <class Answer> bool Accepted(const BattleReply& reply) {
    // An empty reply, or one that opens with another record type, counts as not accepted, so the
    // message stays out of the journal.
    if (reply.empty())
        return false;
    const auto* answer = RecordCast<Answer>(reply.front().record.get());
    return answer != nullptr && answer->code == kSuccess;
}

template <class Request, class Answer, class Call>
std::pair<BattleReply, bool> Run(IProtoRecord& record, Call call) {
    const auto* request = RecordCast<Request>(&record);
    // A record of another type yields an empty reply and false, without calling the engine.
    if (request == nullptr)
        return {};
    BattleReply reply = call(*request);
    // Must be worked out before the reply is moved into the pair, since it reads the first record.
    const bool accepted = Accepted<Answer>(reply);
    return {std::move(reply), accepted};
}

} // namespace

// The member order matters: m_Starts takes a reference to m_Store, and Resume, called from the
// body, needs the journal, the store and the directory ready.
FightService::FightService(const FightServiceParts& parts)
    : m_Tables(parts.tables), m_Roles(parts.roles), m_Sessions(parts.sessions), m_Pusher(parts.pusher),
      m_Random(parts.seed), m_Journal(parts.db), m_Store(parts.db, parts.roles, parts.missions, parts.tables),
      m_Starts(parts.tables, parts.roles, m_Store), m_Battles(parts.tables) {
    for (JournalEntry& entry : m_Journal.LoadAll())
        Resume(std::move(entry));
}

void FightService::Reload() {
    // Both are emptied first, because Resume fills them again under the same ids and an NPC left
    // over from a lost battle would stay in the map.
    m_Battles.Clear();
    m_NpcOfBattle.clear();
    for (JournalEntry& entry : m_Journal.LoadAll())
        Resume(std::move(entry));
}

int32_t FightService::UnfinishedBattleOf(int32_t roleId) {
    const BattleEngine* battle = m_Battles.OfRole(roleId);
    return battle != nullptr && !battle->IsFinished() ? battle->Id() : -1;
}

std::map<int32_t, int32_t> FightService::SpentInBattle(int32_t roleId) {
    BattleEngine* battle = m_Battles.OfRole(roleId);
    if (battle == nullptr || battle->IsFinished())
        return {};
    // The stored bag still holds these items: FightStore::Keep takes them out when the battle
    // ends.
    return battle->ItemsUsedBy(roleId);
}

void FightService::Handle(Session& session, int32_t roleId, uint16_t id, IProtoRecord& record) {
    switch (static_cast<ProtoDefine>(id)) {
    case ProtoDefine::BeginFightMonster_C2S: {
        const auto& request = *RecordCast<BeginFightMonster_C2S>(&record);
        // The last argument is the NPC block; 0 stands for a battle without one.
        Start(session, roleId, id, m_Starts.Wild(roleId, request.id_monster, request.id_level), 0);
        return;
    }
    case ProtoDefine::BeginFightNpc_C2S: {
        const auto& request = *RecordCast<BeginFightNpc_C2S>(&record);
        Start(session, roleId, id, m_Starts.Npc(roleId, request.id_npc), request.id_npc);
        return;
    }
    case ProtoDefine::ChooseFinish_C2S:
    case ProtoDefine::RoundFinish_C2S:
    case ProtoDefine::ChooseFMFinish_C2S:
    case ProtoDefine::SwitchFinish_C2S:
    case ProtoDefine::ConnectAgain_C2S:
        return Continue(session, roleId, id, record);
    default:
        Log::Info("battle request " + std::to_string(id) + " of role " + std::to_string(roleId) +
                  " refused: not served");
        Outbox::SendRefusal(session, id);
    }
}

bool FightService::StartArenaBattle(Session& session, int32_t roleId, const ArenaOpponent& opponent) {
    // The arena service answers the match; BeginFightArena_S2C goes out only for a battle that starts.
    return Start(session, roleId, 0, m_Starts.Arena(roleId, opponent), 0);
}

bool FightService::Start(Session& session, int32_t roleId, uint16_t id, std::optional<BattleSetup> setup,
                         int32_t id_npc) {
    if (!setup) {
        Outbox::SendRefusal(session, id);
        return false;
    }
    // Journal.Open deletes the row of the battle the role leaves, so its NPC entry goes as well.
    if (const BattleEngine* left = m_Battles.OfRole(roleId))
        m_NpcOfBattle.erase(left->Id());
    // Two 32-bit draws fill the high and low halves of the 64-bit seed. It must be set before
    // Open, which writes the setup: a replay with another seed would not give the same battle.
    setup->seed = (static_cast<uint64_t>(m_Random()) << 32) | m_Random();
    setup->id_fight = m_Journal.Open(roleId, *setup, id_npc);
    if (id_npc != 0)
        m_NpcOfBattle[setup->id_fight] = id_npc;
    AttachKeeper(*setup);
    // Copied out because the setup is moved into the directory on the next line.
    const int32_t id_fight = setup->id_fight;
    BattleReply reply = m_Battles.Start(std::move(*setup));
    // A setup that cannot fight ends at once, without a result.
    KeepFinished();
    // KeepFinished has already collected a battle that ended at once, so its absence means nothing
    // started. A request with an id still gets the engine's reply then; an arena start, with id 0,
    // gets none and reports false to its caller.
    const bool started = m_Battles.Find(id_fight) != nullptr;
    if (started || id != 0)
        Send(std::move(reply));
    return started;
}

void FightService::Continue(Session& session, int32_t roleId, uint16_t id, IProtoRecord& record) {
    BattleEngine* battle = m_Battles.OfRole(roleId);
    if (battle == nullptr) {
        // Asking to reconnect when the battle is already over is no error: the answer returns the
        // request's type and leaves the other fields at their defaults.
        if (const auto* again = RecordCast<ConnectAgain_C2S>(&record)) {
            ConnectAgain_S2C over;
            over.type = again->type;
            Outbox::Send(session, std::move(over));
            return;
        }
        Log::Info("battle request " + std::to_string(id) + " of role " + std::to_string(roleId) +
                  " refused: no battle");
        Outbox::SendRefusal(session, id);
        return;
    }
    Fed fed = Feed(*battle, roleId, id, record);
    // The message that ends a battle is not journaled, because storing the result deletes the row.
    // If the server stops before that, the replay leads to the state just before this message.
    if (fed.accepted && !battle->IsFinished())
        m_Journal.Append(battle->Id(), id, record);
    // Results are committed before the answer goes out, so a client is not told of an ending the
    // save lacks. The changed records are pushed after the answer.
    const std::map<int32_t, FightChanges> changes = KeepFinished();
    Send(std::move(fed.reply));
    Push(changes);
}

// Shared by live play and replay, so both judge a message alike. An id without a case leaves the
// reply empty and accepted false.
FightService::Fed FightService::Feed(BattleEngine& battle, int32_t roleId, uint16_t id,
                                     IProtoRecord& record) {
    std::pair<BattleReply, bool> fed;
    switch (static_cast<ProtoDefine>(id)) {
    case ProtoDefine::ChooseFinish_C2S:
        fed = Run<ChooseFinish_C2S, ChooseFinish_S2C>(
            record, [&](const auto& m) { return battle.ChooseFinish(roleId, m); });
        break;
    case ProtoDefine::RoundFinish_C2S:
        fed = Run<RoundFinish_C2S, RoundFinish_S2C>(
            record, [&](const auto& m) { return battle.RoundFinish(roleId, m); });
        break;
    case ProtoDefine::ChooseFMFinish_C2S:
        fed = Run<ChooseFMFinish_C2S, ChooseFMFinish_S2C>(
            record, [&](const auto& m) { return battle.ChooseFMFinish(roleId, m); });
        break;
    case ProtoDefine::SwitchFinish_C2S:
        fed = Run<SwitchFinish_C2S, SwitchFinish_S2C>(
            record, [&](const auto& m) { return battle.SwitchFinish(roleId, m); });
        break;
    case ProtoDefine::ConnectAgain_C2S:
        fed = Run<ConnectAgain_C2S, ConnectAgain_S2C>(
            record, [&](const auto& m) { return battle.ConnectAgain(roleId, m); });
        break;
    default:
        break;
    }
    return {std::move(fed.first), fed.second};
}

void FightService::AttachKeeper(BattleSetup& setup) {
    // The caught monster is inserted with the result, in the same step of the loop, so the id the
    // save will give it is the next one now.
    setup.keepCaughtMonster = [this](const MonsterData&) { return m_Store.NextMonsterId(); };
}

void FightService::Resume(JournalEntry entry) {
    const int32_t id_fight = entry.setup.id_fight;
    // The role is the first of side 0, where FightStarts puts the player in each kind of battle.
    const int32_t roleId = entry.setup.sides[0].front().id_info;
    if (entry.id_npc != 0)
        m_NpcOfBattle[id_fight] = entry.id_npc;
    // The callback cannot be kept as text, so a setup read from the journal needs it attached
    // again before the engine starts.
    AttachKeeper(entry.setup);
    m_Battles.Start(std::move(entry.setup));
    BattleEngine* battle = m_Battles.Find(id_fight);
    for (JournalMessage& message : entry.messages) {
        // Replies of the replay are dropped, since the role saw them before. One message that is
        // missing or refused makes the later ones meaningless, so the whole battle is given up and
        // removed from journal, directory and NPC map.
        if (battle == nullptr || !message.record ||
            !Feed(*battle, roleId, message.id, *message.record).accepted) {
            Log::Error("battle " + std::to_string(id_fight) + " of role " + std::to_string(roleId) +
                       " could not be rebuilt from the save; it is over");
            m_Journal.Close(id_fight);
            m_Battles.Drop(id_fight);
            m_NpcOfBattle.erase(id_fight);
            return;
        }
    }
    Log::Info("battle " + std::to_string(id_fight) + " of role " + std::to_string(roleId) +
              " resumed after " + std::to_string(entry.messages.size()) + " messages");
    // Covers a battle that is already over once replayed; its changes are stored but not pushed.
    KeepFinished();
}

std::map<int32_t, FightChanges> FightService::KeepFinished() {
    std::map<int32_t, FightChanges> changes;
    m_Battles.CollectFinished([&](const BattleEngine& battle) {
        const auto npc = m_NpcOfBattle.find(battle.Id());
        const int32_t id_npc = npc == m_NpcOfBattle.end() ? 0 : npc->second;
        const BattleResult& result = battle.Result();
        // Keep deletes the journal row along with storing a role's result. Without any role result
        // Keep is not called, so the row must be closed here or the battle would return at the
        // next start.
        if (result.roles.empty())
            m_Journal.Close(battle.Id());
        for (const BattleRoleResult& role : result.roles)
            changes[role.id_info] = m_Store.Keep(battle.Id(), battle.Setup().fightType, role, result, id_npc);
        m_NpcOfBattle.erase(battle.Id());
    });
    return changes;
}

void FightService::Send(BattleReply reply) {
    for (BattleMessage& message : reply) {
        // A role that is not logged in misses the message; the battle goes on without it.
        if (Session* session = m_Sessions.LoggedIn(message.id_info))
            Outbox::Send(*session, static_cast<uint16_t>(message.id), std::move(message.record));
    }
}

void FightService::Push(const std::map<int32_t, FightChanges>& changes) {
    for (const auto& [roleId, changed] : changes) {
        Session* session = m_Sessions.LoggedIn(roleId);
        if (session == nullptr)
            continue;
        if (changed.info)
            m_Pusher.PushInfo(*session, roleId);
        if (!changed.levelled.empty())
            m_Pusher.PushLevelledMonsters(*session, roleId, changed.levelled);
        if (changed.monsters)
            m_Pusher.PushMonsters(*session, roleId);
        if (changed.items)
            m_Pusher.PushItems(*session, roleId);
        if (changed.arena)
            m_Pusher.PushArena(*session, roleId);
        if (changed.missions)
            m_Pusher.PushMissions(*session, roleId);
    }
}

} // namespace server
