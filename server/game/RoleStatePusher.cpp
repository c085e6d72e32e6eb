/*
 * Builds messages from a role's stored state and sends them to its session. The record pushes load
 * from the store at the moment of the call, so a caller has to save a change before pushing it.
 * PushChangedMonsters and PushReward send just what they are given. PushMissions can also write,
 * because reading the missions may renew them.
 */
#include "server/game/RoleStatePusher.h"

#include "net/proto/ErrorCodeDefine.h"
#include "net/proto/ProtoRecords.h"
#include "server/game/ItemLedger.h"
#include "server/game/MissionBook.h"
#include "server/net/Outbox.h"
#include "server/storage/RoleStore.h"
#include "server/storage/Transaction.h"

#include <algorithm>
#include <string>

namespace server {

namespace {

constexpr int32_t kSuccess = static_cast<int32_t>(ErrorCodeDefine::Code_Success);

// The stacks with the spent counts taken off, each from the first stacks of its id; a stack that
// reaches zero is left out.
std::vector<ItemStack> WithoutSpent(const std::vector<ItemStack>& stacks, std::map<int32_t, int32_t> spent) {
    // spent is the function's own copy and counts down as stacks use it up. With stacks of 5 and 8
    // of one item and 7 spent, the first gives 5 and drops out, the second gives 2 and keeps 6.
    std::vector<ItemStack> kept;
    for (ItemStack stack : stacks) {
        // An id with nothing spent gets a zero entry here, so its stacks stay whole.
        int32_t& left = spent[stack.id];
        const int32_t taken = std::min(left, stack.num);
        left -= taken;
        stack.num -= taken;
        if (stack.num > 0)
            kept.push_back(std::move(stack));
    }
    return kept;
}

} // namespace

// Only the bag depends on spent; the other records go out as stored.
void RoleStatePusher::PushAll(Session& session, int32_t roleId, const std::map<int32_t, int32_t>& spent) {
    PushInfo(session, roleId);
    PushMonsters(session, roleId);
    PushItems(session, roleId, spent);
    PushOther(session, roleId);
    PushArena(session, roleId);
    PushMissions(session, roleId);
}

void RoleStatePusher::PushInfo(Session& session, int32_t roleId) {
    GetInfo_S2C message;
    message.info = m_Roles.LoadInfo(roleId);
    // A role without this record still gets the message, with code 0 and no data. PushOther and
    // PushArena do the same.
    message.code = message.info ? kSuccess : 0;
    Outbox::Send(session, std::move(message));
}

void RoleStatePusher::PushMonsters(Session& session, int32_t roleId) {
    GetListUserMonster_S2C message;
    message.code = kSuccess;
    message.list = m_Roles.LoadMonsters(roleId);
    message.count = static_cast<int32_t>(message.list.size());
    Outbox::Send(session, std::move(message));
}

void RoleStatePusher::PushItems(Session& session, int32_t roleId, const std::map<int32_t, int32_t>& spent) {
    GetAllItem_S2C message;
    message.code = kSuccess;
    // With nothing spent the stored items go out as they are; otherwise the stacks are reduced
    // first. The stored bag is not changed either way.
    message.itemString = spent.empty()
                             ? m_Roles.LoadItems(roleId)
                             : RoleStore::ItemsText(WithoutSpent(m_Roles.LoadItemStacks(roleId), spent));
    Outbox::Send(session, std::move(message));
}

void RoleStatePusher::PushOther(Session& session, int32_t roleId) {
    GetOtherInfo_S2C message;
    message.otherData = m_Roles.LoadOtherData(roleId);
    message.code = message.otherData ? kSuccess : 0;
    Outbox::Send(session, std::move(message));
}

void RoleStatePusher::PushArena(Session& session, int32_t roleId) {
    GetArenaData_S2C message;
    message.data = m_Roles.LoadArena(roleId);
    message.code = message.data ? kSuccess : 0;
    Outbox::Send(session, std::move(message));
}

void RoleStatePusher::PushMissions(Session& session, int32_t roleId) {
    GetAllMissionInfo_S2C message;
    if (m_Roles.Exists(roleId)) {
        // Building the book can already renew the missions, so loading and saving share one
        // transaction, and the renewal is committed before the client sees it. Without a role this
        // is skipped and the message leaves with its default fields.
        Transaction transaction(m_Db);
        MissionBook book(m_Roles, m_Tables, roleId);
        if (book.Changed())
            book.Save();
        transaction.Commit();
        message.code = kSuccess;
        message.dailyData = book.Daily();
        message.listMissionItemData = book.Missions();
    }
    Outbox::Send(session, std::move(message));
}

void RoleStatePusher::PushChangedMonsters(Session& session, const std::vector<MonsterData>& changed) {
    SendAnyMonsterData_S2C message;
    message.code = kSuccess;
    message.list = changed;
    Outbox::Send(session, std::move(message));
}

void RoleStatePusher::PushLevelledMonsters(Session& session, int32_t roleId,
                                           const std::vector<int32_t>& levelled) {
    // The collection is loaded once for the whole list of ids.
    const std::vector<MonsterData> monsters = m_Roles.LoadMonsters(roleId);
    for (int32_t id : levelled) {
        const auto found = std::ranges::find(monsters, id, &MonsterData::id);
        // An id that is not in the stored collection is passed over.
        if (found != monsters.end())
            PushChangedMonsters(session, {*found});
    }
}

// The ledger only tells which records to send; their content is read from the store, so save and
// commit the ledger first.
void RoleStatePusher::PushLedger(Session& session, int32_t roleId, const ItemLedger& ledger) {
    if (ledger.MoneyChanged())
        PushInfo(session, roleId);
    if (ledger.BagChanged())
        PushItems(session, roleId);
}

// This is a notice only: it neither adds the items nor pushes the bag.
void RoleStatePusher::PushReward(Session& session, const std::vector<ItemInfo>& reward) {
    RewardItem_S2C message;
    message.code = kSuccess;
    for (const ItemInfo& item : reward)
        message.listReward.push_back(item.ItemInfoToString());
    Outbox::Send(session, std::move(message));
}

} // namespace server
