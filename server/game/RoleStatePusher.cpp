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

// The bag text ("id_num[_content]" joined by '|') with the spent counts taken off, each from the
// first rows of its id; a row that reaches zero is left out.
std::string WithoutSpent(const std::string& bag, std::map<int32_t, int32_t> spent) {
    if (spent.empty())
        return bag;
    std::string kept;
    size_t start = 0;
    while (start < bag.size()) {
        size_t end = bag.find('|', start);
        if (end == std::string::npos)
            end = bag.size();
        std::string row = bag.substr(start, end - start);
        start = end + 1;
        const size_t idEnd = row.find('_');
        const size_t numEnd = row.find('_', idEnd + 1);
        const int32_t id = std::stoi(row.substr(0, idEnd));
        int32_t num = std::stoi(row.substr(idEnd + 1, numEnd - idEnd - 1));
        int32_t& left = spent[id];
        const int32_t taken = std::min(left, num);
        left -= taken;
        num -= taken;
        if (num == 0)
            continue;
        if (!kept.empty())
            kept += '|';
        kept += std::to_string(id) + '_' + std::to_string(num);
        if (numEnd != std::string::npos)
            kept += row.substr(numEnd);
    }
    return kept;
}

} // namespace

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
    message.itemString = WithoutSpent(m_Roles.LoadItems(roleId), spent);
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
    const std::vector<MonsterData> monsters = m_Roles.LoadMonsters(roleId);
    for (int32_t id : levelled) {
        const auto found = std::ranges::find(monsters, id, &MonsterData::id);
        if (found != monsters.end())
            PushChangedMonsters(session, {*found});
    }
}

void RoleStatePusher::PushLedger(Session& session, int32_t roleId, const ItemLedger& ledger) {
    if (ledger.MoneyChanged())
        PushInfo(session, roleId);
    if (ledger.BagChanged())
        PushItems(session, roleId);
}

void RoleStatePusher::PushReward(Session& session, const std::vector<ItemInfo>& reward) {
    RewardItem_S2C message;
    message.code = kSuccess;
    for (const ItemInfo& item : reward)
        message.listReward.push_back(item.ItemInfoToString());
    Outbox::Send(session, std::move(message));
}

} // namespace server
