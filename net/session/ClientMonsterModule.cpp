/*
 * Carries the monster collection's traffic: actions from the screens go out as requests, and the
 * server's replies update the role held by GameManager. An action first runs its static check,
 * which returns a LocalRefusal to show or nullopt to go on; decomposition and release also ask the
 * player to confirm. Sending changes nothing in the collection or the team. The role's monsters
 * change when a full or partial monster list arrives, and UpdateAllMonsterInfo is broadcast after
 * that, while most other replies just log or show a tip.
 */
#include "net/session/ClientMonsterModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "features/ArenaInfo.h"
#include "net/session/Succeeded.h"
#include "net/socket/NetMsg.h"
#include "state/Common.h"
#include "state/CommonClient.h"
#include "state/GameMath.h"
#include "state/ItemModule.h"
#include "state/MonsterModule.h"

#include <algorithm>

namespace {

// Gives the live role, not a copy, so updates made through it are seen everywhere. The role must
// already exist, because the pointer is dereferenced unchecked.
RoleInfo& Role() {
    return *GameManager::Instance()->roleInfo;
}

int32_t RoleId() {
    return GameManager::Instance()->id_info;
}

// Compares each entry of the parsed list with the bag and stops at the first shortage. A list that
// parses to no entries passes.
bool HasEnoughItems(const RoleInfo& role, const std::string& needed) {
    for (const ItemInfo& item : ItemModule::StringToListItemInfo(needed)) {
        if (ItemModule::GetItemInfoById(role.listItemInfo, item.id).num < item.num)
            return false;
    }
    return true;
}

} // namespace

void ClientMonsterModule::Initialize() {
    NetMsg::ListenerMsg(this, &ClientMonsterModule::OnAddMonster_S2C);
    NetMsg::ListenerMsg(this, &ClientMonsterModule::OnGetListUserMonster_S2C);
    NetMsg::ListenerMsg(this, &ClientMonsterModule::OnSendAnyMonsterData_S2C);
    NetMsg::ListenerMsg(this, &ClientMonsterModule::OnUpOrDownFightMonster_S2C);
    NetMsg::ListenerMsg(this, &ClientMonsterModule::OnSortFightMonsterTeam_S2C);
    NetMsg::ListenerMsg(this, &ClientMonsterModule::OnMonsterRefreshAttr_S2C);
    NetMsg::ListenerMsg(this, &ClientMonsterModule::OnReleaseMonster_S2C);
    NetMsg::ListenerMsg(this, &ClientMonsterModule::OnRestoreAllMonster_S2C);
    NetMsg::ListenerMsg(this, &ClientMonsterModule::OnMonsterStarUp_S2C);
    NetMsg::ListenerMsg(this, &ClientMonsterModule::OnDecomposeMonster_S2C);
}

void ClientMonsterModule::AddMonster_C2S(const MonsterData& monsterData) {
    auto record = std::make_unique<::AddMonster_C2S>();
    record->id_info = RoleId();
    record->monsterData = monsterData;
    NetMsg::SendMsg(::AddMonster_C2S::Id, std::move(record));
}

void ClientMonsterModule::GetListMonsterInfo_C2S() {
    auto record = std::make_unique<::GetListUserMonster_C2S>();
    record->id_info = RoleId();
    NetMsg::SendMsg(::GetListUserMonster_C2S::Id, std::move(record));
}

// Unlike the other requests this one takes the role's id from its caller; the two team actions
// below pass RoleId(). With isUp true the monster joins the team, with false it leaves.
void ClientMonsterModule::UpOrDownFightMonster_C2S(int32_t id_info, int32_t id_monsterSql, bool isUp) {
    auto record = std::make_unique<::UpOrDownFightMonster_C2S>();
    record->id_info = id_info;
    record->id_monsterSql = id_monsterSql;
    record->isUp = isUp;
    NetMsg::SendMsg(::UpOrDownFightMonster_C2S::Id, std::move(record));
}

void ClientMonsterModule::SortFightMonsterTeam_C2S(int32_t id_pos1, int32_t id_pos2) {
    auto record = std::make_unique<::SortFightMonsterTeam_C2S>();
    record->id_info = RoleId();
    record->id_pos1 = id_pos1;
    record->id_pos2 = id_pos2;
    NetMsg::SendMsg(::SortFightMonsterTeam_C2S::Id, std::move(record));
}

void ClientMonsterModule::MonsterRefreshAttr_C2S(int32_t id_monsterSql, int32_t refresh_type) {
    auto record = std::make_unique<::MonsterRefreshAttr_C2S>();
    record->id_info = RoleId();
    record->id_monsterSql = id_monsterSql;
    record->refresh_type = refresh_type;
    NetMsg::SendMsg(::MonsterRefreshAttr_C2S::Id, std::move(record));
}

void ClientMonsterModule::ReleaseMonster_C2S(int32_t id_monsterSql) {
    auto record = std::make_unique<::ReleaseMonster_C2S>();
    record->id_info = RoleId();
    record->id_monsterSql = id_monsterSql;
    NetMsg::SendMsg(::ReleaseMonster_C2S::Id, std::move(record));
}

void ClientMonsterModule::RestoreAllMonster_C2S() {
    auto record = std::make_unique<::RestoreAllMonster_C2S>();
    record->id_info = RoleId();
    NetMsg::SendMsg(::RestoreAllMonster_C2S::Id, std::move(record));
}

void ClientMonsterModule::MonsterStarUp_C2S(int32_t id_monsterSql, const std::vector<int32_t>& listId) {
    auto record = std::make_unique<::MonsterStarUp_C2S>();
    record->id_info = RoleId();
    record->id_monsterSql = id_monsterSql;
    record->listUseMonsterId = listId;
    NetMsg::SendMsg(::MonsterStarUp_C2S::Id, std::move(record));
}

void ClientMonsterModule::DecomposeMonster_C2S(int32_t id_monsterSql) {
    auto record = std::make_unique<::DecomposeMonster_C2S>();
    record->id_info = RoleId();
    record->id_monsterSql = id_monsterSql;
    NetMsg::SendMsg(::DecomposeMonster_C2S::Id, std::move(record));
}

// Before the first arena data the role has no arena team to protect.
const ClientMonsterModule::ArenaTeam* ClientMonsterModule::CurrentArenaTeam() {
    // The result points into the arena state itself, so fetch it again for each check instead of
    // keeping it. A null result makes CheckRelease skip its arena test.
    const GameManager* manager = GameManager::Instance();
    return manager && manager->arenaInfo ? &manager->arenaInfo->listFMInfo : nullptr;
}

// Each "stars_count" entry of the row's useMonster is one slot.
std::vector<StarMaterialSlot> ClientMonsterModule::GetStarMaterialSlots(const MonsterInfo& monster) {
    // The row is looked up by the monster's present stars, so it describes the step to the next
    // star.
    const MonsterStarInfoJsonItem* row =
        JsonModule::Instance()->GetMonsterStarInfoJsonItemByStar(monster.id_quality);
    std::vector<StarMaterialSlot> slots;
    if (!row)
        return slots;
    // For species 7 and useMonster "3_2|4_1" this gives slot 0, two monsters of species 7 with 3
    // stars, and slot 1, one with 4 stars.
    const std::vector<std::string> entries = Common::StringToListString(row->useMonster, '|');
    for (size_t index = 0; index < entries.size(); ++index) {
        const std::vector<int32_t> parts = Common::StringToListInt(entries[index], '_');
        // An entry with fewer than two numbers is left out but still uses up its index, so a
        // slot's index can differ from its position in the returned vector.
        if (parts.size() >= 2)
            slots.push_back({static_cast<int32_t>(index), monster.id_monster, parts[0], parts[1], {}});
    }
    return slots;
}

// Returns borrowed pointers into the role's list, valid only while the role keeps those monsters.
// The ids already chosen for the slot are not consulted, so they appear among the candidates
// again.
std::vector<const MonsterInfo*> ClientMonsterModule::GetStarMaterialCandidates(const RoleInfo& role,
                                                                               const ArenaTeam* arenaTeam,
                                                                               const MonsterInfo& promoted,
                                                                               const StarMaterialSlot& slot) {
    std::vector<const MonsterInfo*> candidates;
    for (const auto& monster : role.listMonsterInfo) {
        // The cheap comparisons come first, so the team lookup runs just for monsters that already
        // fit the slot.
        if (monster->id != promoted.id && monster->id_monster == slot.id_monster &&
            monster->id_quality == slot.star_level &&
            CommonClient::CheckMonsterCanDelete(role, arenaTeam, monster->id))
            candidates.push_back(monster.get());
    }
    return candidates;
}

std::optional<LocalRefusal> ClientMonsterModule::CheckPutUp(const RoleInfo& role,
                                                            const MonsterInfo& monster) {
    // Tested before a position is sought, so GetFreeFMNum is asked only while the team is below
    // kTeamSize.
    if (role.listFightMonsterInfo.size() >= static_cast<size_t>(MonsterModule::kTeamSize))
        return LocalRefusal::Tip("出战队列已满");
    int32_t slot = MonsterModule::GetFreeFMNum(role.listFightMonsterInfo);
    // The flag and position describe the change to be judged: true with the free position for
    // joining. CheckTakeDown passes false with the monster's own num_state.
    if (GameMath::CheckListFmInfoAllDie(role.listFightMonsterInfo, monster, true, slot))
        return LocalRefusal::ClickTip("上阵失败\n队伍中无可战斗精灵");
    return std::nullopt;
}

std::optional<LocalRefusal> ClientMonsterModule::CheckTakeDown(const RoleInfo& role,
                                                               const MonsterInfo& monster) {
    // With one monster in the team, taking it down would leave none; with two, one remains and the
    // next check decides.
    if (role.listFightMonsterInfo.size() < 2)
        return LocalRefusal::Tip("至少派出1只精灵出战");
    if (GameMath::CheckListFmInfoAllDie(role.listFightMonsterInfo, monster, false, monster.num_state))
        return LocalRefusal::ClickTip("下阵失败\n队伍中无可战斗精灵");
    return std::nullopt;
}

// Tests run in the order star limit, items, monsters, gold, and the first failure is the one
// shown. The slots must come from GetStarMaterialSlots for this same monster, since they are not
// compared with the row again.
std::optional<LocalRefusal> ClientMonsterModule::CheckStarUp(const RoleInfo& role, const MonsterInfo& monster,
                                                             const std::vector<StarMaterialSlot>& slots) {
    const MonsterStarInfoJsonItem* row =
        JsonModule::Instance()->GetMonsterStarInfoJsonItemByStar(monster.id_quality);
    // A monster with 14 stars can still rise to 15, and one with 15 is refused. The result holds a
    // LocalRefusal without text, so callers still see a refusal. This line must stay ahead of the
    // uses of row, which may be null.
    if (monster.id_quality >= kMaxStar || !row)
        return LocalRefusal{};
    if (!HasEnoughItems(role, row->useItem))
        return LocalRefusal::Tip("材料不足");
    // With no slots all_of is true, so a row that asks for no monsters passes this test.
    if (!std::all_of(slots.begin(), slots.end(), [](const StarMaterialSlot& slot) { return slot.IsFull(); }))
        return LocalRefusal::Tip("材料不足");
    if (role.gold < row->useGold)
        return LocalRefusal::Tip("金币不足");
    return std::nullopt;
}

std::optional<LocalRefusal>
ClientMonsterModule::CheckDecompose(const RoleInfo& role, const ArenaTeam* arenaTeam, int32_t id_monsterSql) {
    // One lookup covers both teams here, so the message does not say which team holds the monster;
    // CheckRelease tests them apart to name it.
    if (!CommonClient::CheckMonsterCanDelete(role, arenaTeam, id_monsterSql))
        return LocalRefusal::ClickTip("出战中的精灵\n无法分解");
    return std::nullopt;
}

std::optional<LocalRefusal>
ClientMonsterModule::CheckRelease(const RoleInfo& role, const ArenaTeam* arenaTeam, int32_t id_monsterSql) {
    // A monster that stands in both teams gets the battle team's message, because that team is
    // tested first.
    if (CommonClient::IsInTeam(role.listFightMonsterInfo, id_monsterSql))
        return LocalRefusal::ClickTip("精灵在出战队伍内\n无法放生");
    if (arenaTeam && CommonClient::IsInTeam(*arenaTeam, id_monsterSql))
        return LocalRefusal::ClickTip("精灵在竞技场队伍内\n无法放生");
    return std::nullopt;
}

// True means the request was sent, not that the server accepted it. The team on screen should
// follow the monster updates, as the reply handler just logs.
bool ClientMonsterModule::PutUpFightMonster(const MonsterInfo& monster) {
    if (std::optional<LocalRefusal> refusal = CheckPutUp(Role(), monster)) {
        refusal->Show();
        return false;
    }
    UpOrDownFightMonster_C2S(RoleId(), monster.id, true);
    return true;
}

bool ClientMonsterModule::TakeDownFightMonster(const MonsterInfo& monster) {
    if (std::optional<LocalRefusal> refusal = CheckTakeDown(Role(), monster)) {
        refusal->Show();
        return false;
    }
    UpOrDownFightMonster_C2S(RoleId(), monster.id, false);
    return true;
}

bool ClientMonsterModule::StarUpMonster(const MonsterInfo& monster,
                                        const std::vector<StarMaterialSlot>& slots) {
    if (std::optional<LocalRefusal> refusal = CheckStarUp(Role(), monster, slots)) {
        refusal->Show();
        return false;
    }
    // The slots are flattened in order into one id list: slots holding 11, 12 and 15 send [11, 12,
    // 15], without saying which slot each id filled.
    std::vector<int32_t> listId;
    for (const StarMaterialSlot& slot : slots)
        listId.insert(listId.end(), slot.listUseMonsterId.begin(), slot.listUseMonsterId.end());
    MonsterStarUp_C2S(monster.id, listId);
    return true;
}

void ClientMonsterModule::ClickDecompose(int32_t id_monsterSql) {
    if (std::optional<LocalRefusal> refusal = CheckDecompose(Role(), CurrentArenaTeam(), id_monsterSql)) {
        refusal->Show();
        return;
    }
    // The lambda holds its own copy of the id, so the confirmed request names the monster the
    // question was about.
    PoolManager::Instance()->ShowUIConfirm(JsonModule::Instance()->GetLanguageStrById(kDecomposeQuestionText),
                                           [this, id_monsterSql] { DecomposeMonster_C2S(id_monsterSql); });
}

void ClientMonsterModule::ClickRelease(int32_t id_monsterSql) {
    // The confirmation reads this member when it runs, so it releases the monster of the latest
    // ClickRelease.
    curReleateId = id_monsterSql;
    PoolManager::Instance()->ShowUIConfirm(JsonModule::Instance()->GetLanguageStrById(kReleaseQuestionText),
                                           [this] { ReleaseMonster(); });
}

// Checked on confirmation, not when asked: the team may have changed while the dialog was open.
void ClientMonsterModule::ReleaseMonster() {
    if (std::optional<LocalRefusal> refusal = CheckRelease(Role(), CurrentArenaTeam(), curReleateId)) {
        refusal->Show();
        return;
    }
    ReleaseMonster_C2S(curReleateId);
}

void ClientMonsterModule::OnAddMonster_S2C(const AddMonster_S2C& reply) {
    if (Succeeded(reply))
        Log::Info("客户端收到，新增怪物成功");
    else
        Log::Error("异常");
}

void ClientMonsterModule::OnGetListUserMonster_S2C(const GetListUserMonster_S2C& reply) {
    if (!Succeeded(reply)) {
        Log::Error("获取怪物列表失败");
        return;
    }
    // The role is updated before the broadcast, so the listeners read the new collection.
    Role().UpdateAllMonsterInfo(&reply.list);
    EventCenter::BroadCast(EventListenerType::UpdateAllMonsterInfo);
}

// Monsters the role does not know yet are skipped, and the first known one settles the result. If
// 9 is new and 4 goes from level 10 to 12, the list [9, 4] gives [4, 10, 12]. If 4 had stayed at
// 10 the result would be empty, even with a later monster in the list rising.
std::vector<int32_t> ClientMonsterModule::LevelUpOf(const RoleInfo& role,
                                                    const std::vector<MonsterData>& list) {
    for (const MonsterData& data : list) {
        const MonsterInfo* known = MonsterModule::GetMonsterInfoById(role.listMonsterInfo, data.id);
        if (!known)
            continue;
        if (data.level > known->level)
            return {data.id, known->level, data.level};
        return {};
    }
    return {};
}

void ClientMonsterModule::OnSendAnyMonsterData_S2C(const SendAnyMonsterData_S2C& reply) {
    if (!Succeeded(reply)) {
        Log::Info("获取怪物列表失败");
        return;
    }
    // Must run before UpdateAnyMonsterInfo, because the old level is read from the role's own
    // list.
    std::vector<int32_t> levelUp = LevelUpOf(Role(), reply.list);
    // This event also goes out ahead of the update, so its listeners should take the new level
    // from the event's list and not from the role.
    if (!levelUp.empty())
        EventCenter::BroadCast(EventListenerType::Monster_LevelUp, levelUp);
    Role().UpdateAnyMonsterInfo(reply.list);
    EventCenter::BroadCast(EventListenerType::UpdateAllMonsterInfo);
}

void ClientMonsterModule::OnUpOrDownFightMonster_S2C(const UpOrDownFightMonster_S2C& reply) {
    if (Succeeded(reply))
        Log::Info("客户端收到，更换队伍成员成功");
    else
        Log::Error("客户端收到，更换队伍成员失败");
}

void ClientMonsterModule::OnSortFightMonsterTeam_S2C(const SortFightMonsterTeam_S2C& reply) {
    if (Succeeded(reply))
        Log::Info("客户端收到，修改队伍位置成功");
    else
        Log::Error("客户端收到，修改队伍位置失败");
}

void ClientMonsterModule::OnMonsterRefreshAttr_S2C(const MonsterRefreshAttr_S2C& reply) {
    // The reply's values are not applied here; the handler just reports the success.
    if (Succeeded(reply))
        TipsModule::Instance()->AddTips("刷新个体值成功");
    else
        Log::Error("客户端收到，刷新个体值失败");
}

void ClientMonsterModule::OnReleaseMonster_S2C(const ReleaseMonster_S2C& reply) {
    if (Succeeded(reply)) {
        Log::Info("客户端收到，放生成功");
        TipsModule::Instance()->AddTips("精灵放生了");
        // The monster is not taken out of the role's list here; listeners learn only that a
        // release succeeded, as the event carries no id.
        EventCenter::BroadCast(EventListenerType::Monster_Release);
        return;
    }
    Log::Error("客户端收到，放生失败");
    // The server can give its own reason for refusing, which the local check could not know;
    // without one the dialog gets an empty text.
    PoolManager::Instance()->ShowUIClickTips(reply.string_error.value_or(""), nullptr);
}

void ClientMonsterModule::OnRestoreAllMonster_S2C(const RestoreAllMonster_S2C& reply) {
    if (Succeeded(reply))
        Log::Info("客户端收到，恢复所有精灵成功");
    else
        Log::Error("客户端收到，恢复所有精灵失败");
}

void ClientMonsterModule::OnMonsterStarUp_S2C(const MonsterStarUp_S2C& reply) {
    if (Succeeded(reply)) {
        Log::Info("客户端收到，进阶精灵成功");
        return;
    }
    Log::Error("客户端收到，进阶精灵失败");
    TipsModule::Instance()->AddTips("精灵进阶失败");
}

void ClientMonsterModule::OnDecomposeMonster_S2C(const DecomposeMonster_S2C& reply) {
    // Success passes without a tip or an event from this handler.
    if (Succeeded(reply))
        return;
    Log::Error("客户端收到，分解精灵失败");
    TipsModule::Instance()->AddTips("精灵分解失败");
}
