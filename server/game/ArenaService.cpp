/*
 * Answers the arena messages of logged-in roles. The team and box handlers load the stored state
 * inside a transaction, check the request against it, write and commit, and only then answer and
 * push the new state; a refused request returns before the commit. Team changes pass through a
 * member list that is written back as text, box changes through the bag copy in ArenaBoxes. A
 * match looks for the opponent nearest in score and hands it to the battle service, while the
 * ranking only reads.
 */
#include "server/game/ArenaService.h"

#include "config/JsonModule.h"
#include "net/proto/ErrorCodeDefine.h"
#include "server/game/ArenaBoxes.h"
#include "server/game/ArenaTeam.h"
#include "server/game/ItemLedger.h"
#include "server/game/MissionService.h"
#include "server/game/MonsterFactory.h"
#include "server/game/RoleStatePusher.h"
#include "server/net/MessageRouter.h"
#include "server/storage/RoleStore.h"
#include "server/storage/Transaction.h"
#include "state/Common.h"
#include "state/GameMath.h"

#include <algorithm>
#include <cstdlib>

namespace server {

namespace {

constexpr int32_t kSuccess = static_cast<int32_t>(ErrorCodeDefine::Code_Success);

template <class Reply> void Answer(Session& session, int32_t code) {
    Reply reply;
    reply.code = code;
    Outbox::Send(session, std::move(reply));
}

bool IsPosition(int32_t position) {
    return position >= 0 && position < ArenaService::kTeamSize;
}

// The reverse of ArenaTeam::Parse: monster 12 at position 0 and 7 at 3 give "12_0|7_3", and no
// members give an empty text.
std::string TeamText(const std::vector<ArenaTeam::Member>& members) {
    std::string text;
    for (const ArenaTeam::Member& member : members) {
        if (!text.empty())
            text += '|';
        text += std::to_string(member.monsterId) + '_' + std::to_string(member.position);
    }
    return text;
}

// A role without arena data, or with no team stored in it, has an empty team.
std::vector<ArenaTeam::Member> LoadTeam(RoleStore& roles, int32_t roleId) {
    std::optional<ArenaData> arena = roles.LoadArena(roleId);
    return arena ? ArenaTeam::Parse(arena->listMonster.value_or("")).Members()
                 : std::vector<ArenaTeam::Member>{};
}

} // namespace

void ArenaService::Register(MessageRouter& router) {
    router.On<UpOrDownArenaFightMonster_C2S>(
        Access::LoggedIn, [this](Session& s, UpOrDownArenaFightMonster_C2S& r) { OnUpOrDown(s, r); });
    router.On<SortArenaFightMonsterTeam_C2S>(
        Access::LoggedIn, [this](Session& s, SortArenaFightMonsterTeam_C2S& r) { OnSort(s, r); });
    router.On<ArenaMatch_C2S>(Access::LoggedIn, [this](Session& s, ArenaMatch_C2S& r) { OnMatch(s, r); });
    router.On<GetRankInfo_C2S>(Access::LoggedIn, [this](Session& s, GetRankInfo_C2S& r) { OnRank(s, r); });
    router.On<UnlockArenaBox_C2S>(Access::LoggedIn,
                                  [this](Session& s, UnlockArenaBox_C2S& r) { OnUnlockBox(s, r); });
    router.On<FinishArenaBox_C2S>(Access::LoggedIn,
                                  [this](Session& s, FinishArenaBox_C2S& r) { OnFinishBox(s, r); });
    router.On<OpenArenaBox_C2S>(Access::LoggedIn,
                                [this](Session& s, OpenArenaBox_C2S& r) { OnOpenBox(s, r); });
}

// -1 takes the monster at the position off; an owned monster goes to the position (leaving the
// one there, and its own old position).
void ArenaService::OnUpOrDown(Session& session, UpOrDownArenaFightMonster_C2S& request) {
    Transaction transaction(m_Db);
    std::vector<ArenaTeam::Member> team = LoadTeam(m_Roles, session.accountId);
    auto at = [&](int32_t position) {
        return std::ranges::find(team, position, &ArenaTeam::Member::position);
    };
    // False whenever the request takes a monster off, which also keeps the push_back below from
    // adding an entry for -1.
    bool owned = request.id_monsterSql != -1 && m_Roles.LoadMonster(session.accountId, request.id_monsterSql);
    // Taking off needs someone at the position; putting on needs a monster that the role owns. The
    // position has to be in range either way.
    if (!IsPosition(request.id_pos) ||
        (request.id_monsterSql == -1 ? at(request.id_pos) == team.end() : !owned)) {
        Answer<UpOrDownArenaFightMonster_S2C>(session, 0);
        return;
    }
    // Clears the target position and the monster's own old entry, so neither a position nor a
    // monster can end up in the team twice. With "12_0|7_3", putting 7 at 0 removes both entries
    // here and leaves "7_0" after the push_back.
    std::erase_if(team, [&](const ArenaTeam::Member& m) {
        return m.position == request.id_pos || m.monsterId == request.id_monsterSql;
    });
    if (owned)
        team.push_back({request.id_monsterSql, request.id_pos});
    std::ranges::sort(team, {}, &ArenaTeam::Member::position);
    m_Roles.SetArenaTeam(session.accountId, TeamText(team));
    transaction.Commit();
    Answer<UpOrDownArenaFightMonster_S2C>(session, kSuccess);
    m_Pusher.PushArena(session, session.accountId);
}

void ArenaService::OnSort(Session& session, SortArenaFightMonsterTeam_C2S& request) {
    Transaction transaction(m_Db);
    std::vector<ArenaTeam::Member> team = LoadTeam(m_Roles, session.accountId);
    // One occupied position is enough: the swap then moves that monster to the empty one.
    bool occupied = std::ranges::any_of(team, [&](const ArenaTeam::Member& m) {
        return m.position == request.id_pos1 || m.position == request.id_pos2;
    });
    if (!IsPosition(request.id_pos1) || !IsPosition(request.id_pos2) || request.id_pos1 == request.id_pos2 ||
        !occupied) {
        Answer<SortArenaFightMonsterTeam_S2C>(session, 0);
        return;
    }
    // Each member is changed at most once. With two separate tests, a member just moved from the
    // first position to the second would be moved straight back.
    for (ArenaTeam::Member& member : team) {
        if (member.position == request.id_pos1)
            member.position = request.id_pos2;
        else if (member.position == request.id_pos2)
            member.position = request.id_pos1;
    }
    std::ranges::sort(team, {}, &ArenaTeam::Member::position);
    m_Roles.SetArenaTeam(session.accountId, TeamText(team));
    transaction.Commit();
    Answer<SortArenaFightMonsterTeam_S2C>(session, kSuccess);
    m_Pusher.PushArena(session, session.accountId);
}

std::optional<ArenaOpponent> ArenaService::TableOpponent(int32_t score) {
    const auto& rows = m_Tables.listArenaNpcInfoJson;
    auto nearest = std::ranges::min_element(rows, {}, [score](const ArenaNpcInfoJsonItem& row) {
        // Widened to 64 bits so that the difference of two scores cannot overflow.
        return std::abs(static_cast<int64_t>(row.score) - score);
    });
    if (nearest == rows.end())
        return std::nullopt;
    ArenaOpponent opponent;
    // The minus sign tells a table opponent from a player, whose role id is positive.
    opponent.roleId = -nearest->id;
    opponent.score = nearest->score;
    int32_t position = 0;
    // An entry needs at least three numbers to become a member. The position advances for skipped
    // entries too, so when the second of three is too short the members stand at 0 and 2.
    for (const std::string& entry : Common::StringToListString(nearest->listFMData, '|')) {
        std::vector<int32_t> numbers = Common::StringToListInt(entry, '_');
        if (numbers.size() >= 3) {
            MonsterData member = MonsterFactory::Make(numbers[0], opponent.roleId, numbers[1], numbers[2],
                                                      MonsterRandomAttrType::ArenaNpc);
            member.state_data->num = position;
            opponent.team.push_back(std::move(member));
        }
        ++position;
    }
    return opponent;
}

// Looks among the other roles' teams first and falls back to the table when there are none, or
// when no monster of the nearest team can be loaded. On equal distance min_element keeps the first
// entry, so the order of LoadArenaTeams decides ties.
std::optional<ArenaOpponent> ArenaService::FindOpponent(int32_t roleId, int32_t score) {
    std::vector<RoleStore::ArenaEntry> entries = m_Roles.LoadArenaTeams(roleId);
    auto nearest = std::ranges::min_element(entries, {}, [score](const RoleStore::ArenaEntry& entry) {
        return std::abs(static_cast<int64_t>(entry.score) - score);
    });
    if (nearest == entries.end())
        return TableOpponent(score);
    ArenaOpponent opponent{nearest->roleId, nearest->name, nearest->score, {}};
    ArenaTeam team = ArenaTeam::Parse(nearest->team);
    for (const ArenaTeam::Member& member : team.Members()) {
        // A team text can name a monster that no longer loads; it is left out and the others keep
        // their positions.
        if (std::optional<MonsterData> monster = m_Roles.LoadMonster(nearest->roleId, member.monsterId)) {
            monster->state_data->num = member.position;
            opponent.team.push_back(std::move(*monster));
        }
    }
    if (opponent.team.empty())
        return TableOpponent(score);
    return opponent;
}

void ArenaService::OnMatch(Session& session, ArenaMatch_C2S& request) {
    if (!request.isSure) {
        Answer<ArenaMatch_S2C>(session, kSuccess); // matching is immediate, nothing is left to cancel
        return;
    }
    std::optional<ArenaData> arena = m_Roles.LoadArena(session.accountId);
    std::optional<ArenaOpponent> opponent;
    // A role without arena data or with an empty team gets no opponent, so no battle is started
    // and the answer is 0.
    if (arena && !LoadTeam(m_Roles, session.accountId).empty())
        opponent = FindOpponent(session.accountId, arena->score);
    bool started = opponent && m_Battles.StartArenaBattle(session, session.accountId, *opponent);
    Answer<ArenaMatch_S2C>(session, started ? kSuccess : 0);
}

void ArenaService::OnRank(Session& session, GetRankInfo_C2S&) {
    GetRankInfo_S2C reply;
    reply.code = kSuccess;
    // Stays -1 for a role that is not in the ranking; otherwise the place counts from 0.
    reply.num_mine = -1;
    std::vector<RoleStore::RankRow> rows = m_Roles.LoadRanking();
    // Runs through the whole ranking, past the rows that are sent, to find the role's own place: a
    // role in the 70th row gets num_mine 69 but no row of its own in the list.
    for (size_t place = 0; place < rows.size(); ++place) {
        const RoleStore::RankRow& row = rows[place];
        if (row.roleId == session.accountId)
            reply.num_mine = static_cast<int32_t>(place);
        // Only the name may hold an underscore; the client reads the numbers from both ends.
        if (place < kRankRows)
            reply.listRank.push_back(std::to_string(row.roleId) + '_' + std::to_string(row.level) + '_' +
                                     std::to_string(row.icon) + '_' + row.name + '_' +
                                     std::to_string(row.score));
    }
    Outbox::Send(session, std::move(reply));
}

void ArenaService::OnUnlockBox(Session& session, UnlockArenaBox_C2S& request) {
    Transaction transaction(m_Db);
    ArenaBoxes boxes(m_Roles.LoadItemStacks(session.accountId));
    auto state = boxes.StateOf(request.index);
    // Only one box may be unlocking at a time, because the arena data has room for a single end
    // time. The test for a missing state comes first, since the next one reads it.
    if (!state || state->first != ArenaBoxes::kLocked || boxes.Unlocking()) {
        Answer<UnlockArenaBox_S2C>(session, 0);
        return;
    }
    const ItemInfoJsonItem* row = m_Tables.GetItemInfoJsonItemById(boxes.Box(request.index).id);
    // An item value of 30 means 30 minutes, so 1800 seconds, unless a fixed time for every box is
    // set.
    const int64_t seconds =
        m_BoxUnlockSeconds.value_or(static_cast<int64_t>(row->value) * kSecondsPerBoxMinute);
    int64_t end = GameMath::GetNowTime() + seconds;
    // The box's state goes into the bag and the end time into the arena data. OnFinishBox needs
    // both, so they are written in one transaction.
    boxes.SetState(request.index, ArenaBoxes::kUnlocking);
    m_Roles.ReplaceItems(session.accountId, boxes.Bag());
    m_Roles.SetArenaBoxes(session.accountId, std::to_string(end));
    transaction.Commit();
    Answer<UnlockArenaBox_S2C>(session, kSuccess);
    m_Pusher.PushItems(session, session.accountId);
    m_Pusher.PushArena(session, session.accountId);
}

// Only once the unlocking box's time is up: a finish sent early is refused.
void ArenaService::OnFinishBox(Session& session, FinishArenaBox_C2S&) {
    Transaction transaction(m_Db);
    ArenaBoxes boxes(m_Roles.LoadItemStacks(session.accountId));
    std::optional<int32_t> unlocking = boxes.Unlocking();
    std::optional<ArenaData> arena = m_Roles.LoadArena(session.accountId);
    // No arena data or no stored end time gives an empty text, which counts as not due.
    std::string end = arena ? arena->unlockBoxInfo.value_or("") : "";
    bool due = !end.empty() && end.size() < 20 && std::all_of(end.begin(), end.end(), ::isdigit) &&
               std::stoll(end) <= GameMath::GetNowTime();
    if (!unlocking || !due) {
        Answer<FinishArenaBox_S2C>(session, 0);
        return;
    }
    boxes.SetState(*unlocking, ArenaBoxes::kUnlocked);
    m_Roles.ReplaceItems(session.accountId, boxes.Bag());
    // Clears the end time together with the state change, so that no old time is left behind for
    // the next box.
    m_Roles.SetArenaBoxes(session.accountId, "");
    transaction.Commit();
    Answer<FinishArenaBox_S2C>(session, kSuccess);
    m_Pusher.PushItems(session, session.accountId);
    m_Pusher.PushArena(session, session.accountId);
}

void ArenaService::OnOpenBox(Session& session, OpenArenaBox_C2S& request) {
    OpenArenaBox_S2C reply;
    Transaction transaction(m_Db);
    ArenaBoxes boxes(m_Roles.LoadItemStacks(session.accountId));
    auto state = boxes.StateOf(request.index);
    if (!state || state->first != ArenaBoxes::kUnlocked) {
        Outbox::Send(session, std::move(reply));
        return;
    }
    // Has to come before Remove, after which the same index means the next box or none.
    std::vector<ItemInfo> rewards = boxes.Rewards(request.index);
    boxes.Remove(request.index);
    // The ledger is given only the store and the role, so the bag without the box has to be in the
    // store before the ledger is set up.
    m_Roles.ReplaceItems(session.accountId, boxes.Bag());
    ItemLedger ledger(m_Roles, session.accountId);
    // A refusal here returns without a commit, although the shorter bag has already been written
    // in this transaction.
    if (!ledger.Add(rewards)) {
        Outbox::Send(session, std::move(reply));
        return;
    }
    ledger.Save();
    bool missionsChanged = m_Missions.Track(session.accountId, MissionType::Arena_BoxOpen, 1);
    transaction.Commit();
    // Set only after the commit; both refusals above send the reply with the code it was created
    // with.
    reply.code = kSuccess;
    for (const ItemInfo& item : rewards)
        reply.listReward.push_back(item.ItemInfoToString());
    Outbox::Send(session, std::move(reply));
    m_Pusher.PushInfo(session, session.accountId);
    m_Pusher.PushItems(session, session.accountId);
    m_Pusher.PushReward(session, rewards);
    if (missionsChanged)
        m_Pusher.PushMissions(session, session.accountId);
}

} // namespace server
