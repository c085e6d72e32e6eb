/*
 * Answers the mission, guide and NPC block requests and counts mission events raised elsewhere in
 * the server. Events pass through Track, which loads a MissionBook only if m_Open says one of them
 * may count, and remembers the book's open types afterwards. Request handlers load, check and save
 * inside one transaction, commit, then answer and push the new state.
 */
#include "server/game/MissionService.h"

#include "config/JsonModule.h"
#include "net/proto/ErrorCodeDefine.h"
#include "server/game/ItemLedger.h"
#include "server/game/MissionBook.h"
#include "server/game/RoleStatePusher.h"
#include "server/net/MessageRouter.h"
#include "server/storage/FlatText.h"
#include "server/storage/RoleStore.h"
#include "server/storage/Transaction.h"

#include <algorithm>

namespace server {

namespace {

constexpr int32_t kSuccess = static_cast<int32_t>(ErrorCodeDefine::Code_Success);

template <class Reply> void Answer(Session& session, int32_t code) {
    Reply reply;
    reply.code = code;
    Outbox::Send(session, std::move(reply));
}

} // namespace

// The handlers use session.accountId as the role id, so they are registered for logged-in sessions
// only.
void MissionService::Register(MessageRouter& router) {
    router.On<RewardMission_C2S>(Access::LoggedIn,
                                 [this](Session& s, RewardMission_C2S& r) { OnReward(s, r); });
    router.On<ChangeGuide_C2S>(Access::LoggedIn,
                               [this](Session& s, ChangeGuide_C2S& r) { OnChangeGuide(s, r); });
    router.On<ChangeNpcBlockInfo_C2S>(
        Access::LoggedIn, [this](Session& s, ChangeNpcBlockInfo_C2S& r) { OnChangeNpcBlock(s, r); });
}

bool MissionService::Track(int32_t roleId, MissionType type, int32_t amount, std::optional<int32_t> reached) {
    return Track(roleId, {MissionEvent{type, amount, reached}});
}

// The day is passed along because renewal can reopen types that were finished the day before.
bool MissionService::Counts(int32_t roleId, MissionType type) const {
    return m_Open.MayCount(roleId, type, MissionBook::Today());
}

// Most events find no mission of their type open (a daily task done, a side mission taken): those
// are answered from what the last count left, without reading the missions.
bool MissionService::Track(int32_t roleId, const std::vector<MissionEvent>& events) {
    // One event that may count is enough to load the book; all events are then offered to it in
    // order.
    if (std::ranges::none_of(events, [&](const MissionEvent& e) { return Counts(roleId, e.type); }))
        return false;
    MissionBook book(m_Roles, m_Tables, roleId);
    for (const MissionEvent& event : events)
        book.Count(event.type, event.amount, event.reached);
    if (book.Changed())
        book.Save();
    // Remembered after counting, so that types whose last open mission just finished are skipped
    // next time.
    m_Open.Remember(roleId, book);
    // Also true when loading renewed the book for a new day and no event counted, since the
    // client's list is then out of date as well.
    return book.Changed();
}

void MissionService::OnReward(Session& session, RewardMission_C2S& request) {
    Transaction transaction(m_Db);
    MissionBook book(m_Roles, m_Tables, session.accountId);
    std::optional<std::vector<ItemInfo>> reward = book.Claim(request.id_mission);
    ItemLedger ledger(m_Roles, session.accountId);
    // A mission without reward items can still be claimed. If the bag has no room, the claim
    // exists only in this book's memory and nothing has been saved, so the mission stays
    // claimable.
    if (!reward || (!reward->empty() && !ledger.Add(*reward))) {
        Answer<RewardMission_S2C>(session, 0);
        return;
    }
    // Mission and reward are saved in the same transaction, so one cannot be stored without the
    // other.
    book.Save();
    ledger.Save();
    transaction.Commit();
    // A claimed story mission brings the next, which may count another type.
    m_Open.Forget(session.accountId);
    Answer<RewardMission_S2C>(session, kSuccess);
    m_Pusher.PushMissions(session, session.accountId);
    m_Pusher.PushLedger(session, session.accountId, ledger);
    m_Pusher.PushReward(session, *reward);
}

// A step advances only once its story mission has left the role's list, one step at a time.
void MissionService::OnChangeGuide(Session& session, ChangeGuide_C2S&) {
    // Steps 0, 1 and 2 wait for missions 10001, 10002 and 10003; from step 3 on the guide is
    // complete and requests are refused. The book is only read here: a renewal made while loading
    // is not saved and is repeated by the next book.
    Transaction transaction(m_Db);
    int32_t step = m_Roles.LoadGuide(session.accountId);
    MissionBook book(m_Roles, m_Tables, session.accountId);
    bool missionOpen = std::ranges::any_of(
        book.Missions(), [step](const MissionItemData& m) { return m.id == kGuideFirstMission + step; });
    if (step >= kGuideSteps || missionOpen) {
        Answer<ChangeGuide_S2C>(session, 0);
        return;
    }
    m_Roles.SetGuide(session.accountId, step + 1);
    transaction.Commit();
    Answer<ChangeGuide_S2C>(session, kSuccess);
    m_Pusher.PushOther(session, session.accountId);
}

void MissionService::OnChangeNpcBlock(Session& session, ChangeNpcBlockInfo_C2S& request) {
    ChangeNpcBlockInfo_S2C reply;
    const NpcInfoJsonItem* npc = m_Tables.GetNpcInfoJsonItemById(request.id_npcBlock);
    Transaction transaction(m_Db);
    std::optional<ArenaData> arena = m_Roles.LoadArena(session.accountId);
    std::optional<InfoData> info = m_Roles.LoadInfo(session.accountId);
    // The null tests come first because the later ones read through the pointers. A block with
    // type_num 1200 opens once score_max is 1200 or more.
    if (!npc || npc->type != static_cast<int32_t>(NpcType::Block_Arena) || !arena || !info ||
        arena->score_max < npc->type_num) {
        Outbox::Send(session, std::move(reply));
        return;
    }
    std::vector<int32_t> blocks = FlatText::SplitInts(info->listNpcBlockId.value_or(""), '_');
    // Asking again for a block already held adds no second entry, but still succeeds and reaches
    // the missions.
    if (std::ranges::find(blocks, npc->id) == blocks.end())
        blocks.push_back(npc->id);
    m_Roles.SetNpcBlocks(session.accountId, FlatText::JoinInts(blocks, '_'));
    // Counted before the commit, so block and mission progress are stored together. The NPC's id
    // goes in as `reached`, which Count compares with the mission's target.
    bool missionsChanged = Track(session.accountId, MissionType::NpcBlock, 0, npc->id);
    transaction.Commit();
    reply.code = kSuccess;
    reply.id_npcBlock = npc->id;
    Outbox::Send(session, std::move(reply));
    m_Pusher.PushInfo(session, session.accountId);
    if (missionsChanged)
        m_Pusher.PushMissions(session, session.accountId);
}

} // namespace server
