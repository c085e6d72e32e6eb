/*
 * Changes a role's monster collection and its fight team on request. The team has no list of its
 * own: a monster belongs to it while its state data says Fight, and num is then its slot, so a
 * team change is an update of the monsters themselves. The handlers load, check and write inside
 * one transaction, and answer and push only after the commit. ChangeTeam and KeepReason decide
 * without writing anything; KeepReason guards both ways of giving a monster up.
 */
#include "server/game/CollectionService.h"

#include "net/proto/ErrorCodeDefine.h"
#include "server/game/ArenaTeam.h"
#include "server/game/ItemLedger.h"
#include "server/game/MissionService.h"
#include "server/game/MonsterFactory.h"
#include "server/game/RoleStatePusher.h"
#include "server/net/MessageRouter.h"
#include "server/storage/RoleStore.h"
#include "server/storage/Transaction.h"
#include "state/GameMath.h"
#include "state/RoleInfo.h"

#include <algorithm>

namespace server {

namespace {

constexpr int32_t kSuccess = static_cast<int32_t>(ErrorCodeDefine::Code_Success);
constexpr int32_t kFight = static_cast<int32_t>(MonsterState::Fight);
constexpr int32_t kNomal = static_cast<int32_t>(MonsterState::Nomal);

template <class Reply> void Answer(Session& session, int32_t code) {
    Reply reply;
    reply.code = code;
    Outbox::Send(session, std::move(reply));
}

// A monster without state data counts as outside the team.
bool InTeam(const MonsterData& monster) {
    return monster.state_data && monster.state_data->state == kFight;
}

// Replaces the state data as a whole, so anything it held besides state and num returns to its
// default.
void PlaceInTeam(MonsterData& monster, int32_t state, int32_t slot) {
    MonsterStateData placed;
    placed.state = state;
    placed.num = slot;
    monster.state_data = placed;
}

// The pointer leads into the caller's vector and holds only as long as that vector is neither
// changed nor destroyed; null means not found. The same goes for AtSlot.
const MonsterData* FindMonster(const std::vector<MonsterData>& collection, int32_t monsterId) {
    auto found = std::ranges::find(collection, monsterId, &MonsterData::id);
    return found == collection.end() ? nullptr : &*found;
}

const MonsterData* AtSlot(const std::vector<MonsterData>& collection, int32_t slot) {
    auto found = std::ranges::find_if(collection, [slot](const MonsterData& monster) {
        return InTeam(monster) && monster.state_data->num == slot;
    });
    return found == collection.end() ? nullptr : &*found;
}

} // namespace

void CollectionService::Register(MessageRouter& router) {
    router.On<UpOrDownFightMonster_C2S>(
        Access::LoggedIn, [this](Session& s, UpOrDownFightMonster_C2S& r) { OnUpOrDown(s, r); });
    router.On<SortFightMonsterTeam_C2S>(
        Access::LoggedIn, [this](Session& s, SortFightMonsterTeam_C2S& r) { OnSortTeam(s, r); });
    router.On<ReleaseMonster_C2S>(Access::LoggedIn,
                                  [this](Session& s, ReleaseMonster_C2S& r) { OnRelease(s, r); });
    router.On<RestoreAllMonster_C2S>(Access::LoggedIn,
                                     [this](Session& s, RestoreAllMonster_C2S& r) { OnRestoreAll(s, r); });
    router.On<DecomposeMonster_C2S>(Access::LoggedIn,
                                    [this](Session& s, DecomposeMonster_C2S& r) { OnDecompose(s, r); });
}

std::optional<MonsterData> CollectionService::ChangeTeam(const std::vector<MonsterData>& collection,
                                                         int32_t monsterId, bool isUp) {
    const MonsterData* chosen = FindMonster(collection, monsterId);
    // Refuses a request that would change nothing: going up while already in the team, or down
    // while outside it.
    if (!chosen || InTeam(*chosen) != !isUp)
        return std::nullopt;
    auto teamSize = std::ranges::count_if(collection, InTeam);
    // Going up needs a free place, and going down needs at least two in the team, so the last one
    // cannot be taken out.
    if ((isUp && teamSize >= kTeamSize) || (!isUp && teamSize < 2))
        return std::nullopt;
    // The rules' team check works on the role as the client mirrors it.
    RoleInfo role;
    role.UpdateAllMonsterInfo(&collection);
    // Points into the local role, so it must not outlive this call.
    MonsterInfo* mirrored = nullptr;
    for (const auto& monster : role.listMonsterInfo) {
        if (monster->id == monsterId)
            mirrored = monster.get();
    }
    int32_t slot = 0;
    // Finds the lowest free slot: with 0, 1 and 3 taken it is 2. The size check above guarantees
    // that one exists below kTeamSize. Going down leaves the slot at 0.
    while (isUp && AtSlot(collection, slot))
        ++slot;
    // The change is refused when the rules' check returns true, or when the monster is missing
    // from the mirrored role.
    if (!mirrored || GameMath::CheckListFmInfoAllDie(role.listFightMonsterInfo, *mirrored, isUp, slot))
        return std::nullopt;
    // Works on a copy, as the collection is const and the caller may pass a temporary. Slot 0 for
    // a monster taken out does not block that slot, because AtSlot looks only at monsters in the
    // team.
    MonsterData changed = *chosen;
    PlaceInTeam(changed, isUp ? kFight : kNomal, isUp ? slot : 0);
    return changed;
}

void CollectionService::OnUpOrDown(Session& session, UpOrDownFightMonster_C2S& request) {
    Transaction transaction(m_Db);
    std::optional<MonsterData> changed =
        ChangeTeam(m_Roles.LoadMonsters(session.accountId), request.id_monsterSql, request.isUp);
    if (!changed) {
        Answer<UpOrDownFightMonster_S2C>(session, 0);
        return;
    }
    m_Roles.UpdateMonster(*changed);
    transaction.Commit();
    Answer<UpOrDownFightMonster_S2C>(session, kSuccess);
    m_Pusher.PushChangedMonsters(session, {*changed});
}

void CollectionService::OnSortTeam(Session& session, SortFightMonsterTeam_C2S& request) {
    auto isSlot = [](int32_t slot) { return slot >= 0 && slot < kTeamSize; };
    Transaction transaction(m_Db);
    std::vector<MonsterData> collection = m_Roles.LoadMonsters(session.accountId);
    // An invalid slot gives null here and is refused below, before anything is written.
    const MonsterData* first = isSlot(request.id_pos1) ? AtSlot(collection, request.id_pos1) : nullptr;
    const MonsterData* second = isSlot(request.id_pos2) ? AtSlot(collection, request.id_pos2) : nullptr;
    if (!isSlot(request.id_pos1) || !isSlot(request.id_pos2) || request.id_pos1 == request.id_pos2 ||
        (!first && !second)) {
        Answer<SortFightMonsterTeam_S2C>(session, 0);
        return;
    }
    std::vector<MonsterData> changed;
    // Each monster is paired with the other one's slot, and an empty side is skipped. With slots 1
    // and 4 and only slot 1 filled, that monster moves to 4 and nothing else is written.
    for (auto [monster, slot] : {std::pair{first, request.id_pos2}, {second, request.id_pos1}}) {
        if (!monster)
            continue;
        MonsterData moved = *monster;
        PlaceInTeam(moved, kFight, slot);
        m_Roles.UpdateMonster(moved);
        changed.push_back(std::move(moved));
    }
    transaction.Commit();
    Answer<SortFightMonsterTeam_S2C>(session, kSuccess);
    m_Pusher.PushChangedMonsters(session, changed);
}

// Gives the text shown to the player when the monster must stay, or nothing when it may go. The
// fight team is tested first, which needs no further load.
std::optional<std::string> CollectionService::KeepReason(int32_t roleId, const MonsterData& monster) {
    if (InTeam(monster))
        return "精灵在出战队伍内\n无法放生";
    std::optional<ArenaData> arena = m_Roles.LoadArena(roleId);
    if (arena && ArenaTeam::Parse(arena->listMonster.value_or("")).Holds(monster.id))
        return "精灵在竞技场队伍内\n无法放生";
    return std::nullopt;
}

void CollectionService::OnRelease(Session& session, ReleaseMonster_C2S& request) {
    Transaction transaction(m_Db);
    std::optional<MonsterData> monster = m_Roles.LoadMonster(session.accountId, request.id_monsterSql);
    // A monster that does not load is refused as well, so past the refusal below it can be used
    // without another check.
    std::optional<std::string> refusal = monster ? KeepReason(session.accountId, *monster) : "没有该精灵";
    ReleaseMonster_S2C reply;
    if (refusal) {
        reply.string_error = *refusal;
        Outbox::Send(session, std::move(reply));
        return;
    }
    m_Roles.DeleteMonster(session.accountId, monster->id);
    transaction.Commit();
    reply.code = kSuccess;
    Outbox::Send(session, std::move(reply));
    m_Pusher.PushMonsters(session, session.accountId);
}

void CollectionService::OnRestoreAll(Session& session, RestoreAllMonster_C2S&) {
    Transaction transaction(m_Db);
    std::vector<MonsterData> collection = m_Roles.LoadMonsters(session.accountId);
    if (collection.empty()) {
        Answer<RestoreAllMonster_S2C>(session, 0);
        return;
    }
    for (MonsterData& monster : collection) {
        // Every monster is healed and written, hurt or not, and the whole collection is pushed
        // afterwards.
        MonsterFactory::Heal(monster);
        m_Roles.UpdateMonster(monster);
    }
    // Tracked before the commit, so the mission progress belongs to the same transaction as the
    // healing.
    bool missionsChanged = m_Missions.Track(session.accountId, MissionType::Monster_Resume, 1);
    transaction.Commit();
    Answer<RestoreAllMonster_S2C>(session, kSuccess);
    m_Pusher.PushChangedMonsters(session, collection);
    if (missionsChanged)
        m_Pusher.PushMissions(session, session.accountId);
}

void CollectionService::OnDecompose(Session& session, DecomposeMonster_C2S& request) {
    Transaction transaction(m_Db);
    std::optional<MonsterData> monster = m_Roles.LoadMonster(session.accountId, request.id_monsterSql);
    // Only whether there is a reason matters here, as this reply carries just a code.
    if (!monster || KeepReason(session.accountId, *monster)) {
        Answer<DecomposeMonster_S2C>(session, 0);
        return;
    }
    ItemLedger ledger(m_Roles, session.accountId);
    std::vector<ItemInfo> reward = MonsterFactory::DecomposeReward(*monster);
    // Tested before the monster is deleted: when the ledger does not take the reward, the role
    // keeps its monster.
    if (!ledger.Add(reward)) {
        Answer<DecomposeMonster_S2C>(session, 0);
        return;
    }
    m_Roles.DeleteMonster(session.accountId, monster->id);
    // The deletion and the reward are committed together, so neither can be stored without the
    // other.
    ledger.Save();
    transaction.Commit();
    Answer<DecomposeMonster_S2C>(session, kSuccess);
    m_Pusher.PushMonsters(session, session.accountId);
    m_Pusher.PushLedger(session, session.accountId, ledger);
    m_Pusher.PushReward(session, reward);
}

} // namespace server
