#include "server/game/FightStore.h"

#include "base/Log.h"
#include "server/game/MissionService.h"
#include "server/storage/Database.h"
#include "server/storage/FlatText.h"
#include "server/storage/MonsterColumns.h"
#include "server/storage/RoleStore.h"
#include "server/storage/Transaction.h"
#include "state/Define.h"
#include "state/GameMath.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace server {

namespace {

// "id_count" with a positive count; a reward from the tables that is not one is skipped, not fatal.
std::optional<std::pair<int32_t, int32_t>> ParseReward(std::string_view text) {
    const size_t underscore = text.find('_');
    if (underscore == std::string_view::npos)
        return std::nullopt;
    int32_t id = 0;
    int32_t count = 0;
    const std::string_view idText = text.substr(0, underscore);
    const std::string_view countText = text.substr(underscore + 1);
    const auto idRead = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    const auto countRead = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (idRead.ec != std::errc() || idRead.ptr != idText.data() + idText.size() ||
        countRead.ec != std::errc() || countRead.ptr != countText.data() + countText.size() || count <= 0)
        return std::nullopt;
    return std::pair{id, count};
}

bool IsWin(FinishType type) {
    return type == FinishType::win_one || type == FinishType::win_two || type == FinishType::win_three ||
           type == FinishType::catchMonster;
}

} // namespace

std::map<int32_t, int32_t> FightStore::Bag(int32_t roleId) {
    std::map<int32_t, int32_t> bag;
    for (const ItemStack& stack : m_Roles.LoadItemStacks(roleId))
        bag[stack.id] += stack.num;
    return bag;
}

int32_t FightStore::NextMonsterId() {
    Statement row = m_Db.Prepare("SELECT COALESCE(MAX(id), 0) + 1 FROM monsters");
    row.Step();
    return static_cast<int32_t>(row.Int(0));
}

bool FightStore::HasClearedBlock(int32_t roleId, int32_t id_npc) {
    const std::optional<InfoData> info = m_Roles.LoadInfo(roleId);
    if (!info)
        return false;
    return std::ranges::count(FlatText::SplitInts(info->listNpcBlockId.value_or(""), '_'), id_npc) > 0;
}

FightChanges FightStore::Keep(int32_t id_fight, FightType fightType, const BattleRoleResult& result,
                              const BattleResult& battle, int32_t clearedNpc) {
    const int32_t roleId = result.id_info;
    FightChanges changes;
    Transaction transaction(m_Db);
    for (const BattleMonsterResult& monster : result.monsters) {
        KeepMonster(roleId, monster);
        if (monster.level > monster.levelBefore)
            changes.levelled.push_back(monster.id_monsterSql);
    }
    changes.monsters = !result.monsters.empty();
    for (const auto& [itemId, count] : result.usedItems)
        SpendItem(roleId, itemId, count);
    changes.items = !result.usedItems.empty();
    if (result.exp_role > 0) {
        AddRoleExp(roleId, result.exp_role);
        changes.info = true;
    }
    for (const std::string& reward : result.listReward) {
        const FightChanges given = GiveReward(roleId, reward);
        changes.info |= given.info;
        changes.items |= given.items;
        changes.arena |= given.arena;
    }
    if (battle.caughtMonster && result.finishType == FinishType::catchMonster) {
        InsertCaught(roleId, *battle.caughtMonster);
        changes.monsters = true;
    }
    // The arena fights with its own team, restored for every match: losing there leaves the map alone.
    if (result.finishType == FinishType::Lose && fightType != FightType::Arena) {
        ReviveAtStone(roleId);
        changes.info = true;
        changes.monsters = true;
    }
    if (fightType == FightType::Arena && IsWin(result.finishType)) {
        GiveArenaBox(roleId);
        changes.items = true;
    }
    const bool clearedBlock = clearedNpc != 0 && IsWin(result.finishType);
    if (clearedBlock) {
        ClearBlock(roleId, clearedNpc);
        changes.info = true;
    }
    // The statements above wrote the role's rows directly.
    m_Roles.Reread(roleId);
    changes.missions = TrackMissions(roleId, fightType, result.finishType, clearedBlock, clearedNpc);
    m_Db.Prepare("DELETE FROM fights WHERE id = ?").Bind(1, id_fight).Run();
    transaction.Commit();
    return changes;
}

void FightStore::ReviveAtStone(int32_t roleId) {
    // A stored cur_hp of -1 is a full monster.
    m_Db.Prepare("UPDATE monsters SET cur_hp = -1, ab_states = ? WHERE role_id = ? AND state = ?")
        .Bind(1, AbStatesToText({}))
        .Bind(2, roleId)
        .Bind(3, static_cast<int32_t>(MonsterState::Fight))
        .Run();
    Statement transmit = m_Db.Prepare("SELECT id_transmit FROM roles WHERE id = ?");
    transmit.Bind(1, roleId);
    const int32_t transmitId = transmit.Step() ? static_cast<int32_t>(transmit.Int(0)) : 0;
    m_Db.Prepare("UPDATE roles SET pos = ? WHERE id = ?")
        .Bind(1, m_Places.ReturnPosition(transmitId))
        .Bind(2, roleId)
        .Run();
}

void FightStore::KeepMonster(int32_t roleId, const BattleMonsterResult& monster) {
    m_Db.Prepare(
            "UPDATE monsters SET level = ?, exp = ?, cur_hp = ?, ab_states = ? WHERE id = ? AND role_id = ?")
        .Bind(1, monster.level)
        .Bind(2, monster.exp)
        .Bind(3, monster.curHp)
        .Bind(4, AbStatesToText(monster.listAbState))
        .Bind(5, monster.id_monsterSql)
        .Bind(6, roleId)
        .Run();
}

// A won arena battle gives a locked box of the grade the score has reached: better boxes (the four box
// items, 20061 to 20064) every two grades. Boxes never stack, since each carries its own state.
void FightStore::GiveArenaBox(int32_t roleId) {
    constexpr int32_t kFirstBox = 20061;
    constexpr int32_t kBoxKinds = 4;
    constexpr int32_t kGradeWidth = 400;
    constexpr int32_t kTopGrade = 8;
    Statement arena = m_Db.Prepare("SELECT score FROM arenas WHERE role_id = ?");
    arena.Bind(1, roleId);
    if (!arena.Step())
        return;
    const int32_t grade = std::min(kTopGrade, static_cast<int32_t>(arena.Int(0)) / kGradeWidth);
    const int32_t box = kFirstBox + std::min(kBoxKinds - 1, grade / 2);
    m_Db.Prepare("INSERT INTO items (role_id, item_id, num, content) VALUES (?, ?, 1, ?)")
        .Bind(1, roleId)
        .Bind(2, box)
        .Bind(3, "0," + std::to_string(grade))
        .Run();
}

bool FightStore::TrackMissions(int32_t roleId, FightType fightType, FinishType finishType, bool clearedBlock,
                               int32_t clearedNpc) {
    std::vector<MissionEvent> events;
    if (fightType == FightType::WildMonster && finishType == FinishType::win_three)
        events.push_back({MissionType::KillWildMonster, 1, std::nullopt});
    if (finishType == FinishType::catchMonster)
        events.push_back({MissionType::CatchMonster, 1, std::nullopt});
    if (clearedBlock)
        events.push_back({MissionType::NpcBlock, 0, clearedNpc});
    if (fightType == FightType::Arena) {
        events.push_back({MissionType::Arena_Fight, 1, std::nullopt});
        Statement arena = m_Db.Prepare("SELECT score_max FROM arenas WHERE role_id = ?");
        arena.Bind(1, roleId);
        if (arena.Step())
            events.push_back({MissionType::Arena_Score, 0, static_cast<int32_t>(arena.Int(0))});
    }
    Statement role = m_Db.Prepare("SELECT level FROM roles WHERE id = ?");
    role.Bind(1, roleId);
    if (role.Step())
        events.push_back({MissionType::LevelUp_Role, 0, static_cast<int32_t>(role.Int(0))});
    return m_Missions.Track(roleId, events);
}

// The role's experience counts within its level; each full level's worth raises the level.
void FightStore::AddRoleExp(int32_t roleId, int32_t gained) {
    Statement row = m_Db.Prepare("SELECT level, exp FROM roles WHERE id = ?");
    row.Bind(1, roleId);
    if (!row.Step())
        return;
    auto level = static_cast<int32_t>(row.Int(0));
    int64_t exp = row.Int(1) + gained;
    while (exp >= GameMath::GetMonsterNextLevelExp(level)) {
        exp -= GameMath::GetMonsterNextLevelExp(level);
        ++level;
    }
    m_Db.Prepare("UPDATE roles SET level = ?, exp = ? WHERE id = ?")
        .Bind(1, level)
        .Bind(2, exp)
        .Bind(3, roleId)
        .Run();
}

void FightStore::SpendItem(int32_t roleId, int32_t itemId, int32_t count) {
    Statement stacks =
        m_Db.Prepare("SELECT id, num FROM items WHERE role_id = ? AND item_id = ? ORDER BY id");
    stacks.Bind(1, roleId).Bind(2, itemId);
    std::vector<std::pair<int64_t, int32_t>> found;
    while (stacks.Step())
        found.emplace_back(stacks.Int(0), static_cast<int32_t>(stacks.Int(1)));
    for (const auto& [stackId, num] : found) {
        if (count <= 0)
            break;
        const int32_t taken = std::min(count, num);
        count -= taken;
        if (taken == num)
            m_Db.Prepare("DELETE FROM items WHERE id = ?").Bind(1, stackId).Run();
        else
            m_Db.Prepare("UPDATE items SET num = ? WHERE id = ?").Bind(1, num - taken).Bind(2, stackId).Run();
    }
}

void FightStore::GiveItem(int32_t roleId, int32_t itemId, int32_t count) {
    Statement stack =
        m_Db.Prepare("SELECT id FROM items WHERE role_id = ? AND item_id = ? ORDER BY id LIMIT 1");
    stack.Bind(1, roleId).Bind(2, itemId);
    if (stack.Step()) {
        m_Db.Prepare("UPDATE items SET num = num + ? WHERE id = ?")
            .Bind(1, count)
            .Bind(2, stack.Int(0))
            .Run();
        return;
    }
    m_Db.Prepare("INSERT INTO items (role_id, item_id, num, content) VALUES (?, ?, ?, '')")
        .Bind(1, roleId)
        .Bind(2, itemId)
        .Bind(3, count)
        .Run();
}

FightChanges FightStore::GiveReward(int32_t roleId, const std::string& reward) {
    FightChanges changes;
    const std::optional<std::pair<int32_t, int32_t>> parsed = ParseReward(reward);
    if (!parsed) {
        Log::Error("battle reward \"" + reward + "\" of role " + std::to_string(roleId) + " skipped");
        return changes;
    }
    const auto [id, count] = *parsed;
    switch (static_cast<MoneyId>(id)) {
    case MoneyId::gold:
        m_Db.Prepare("UPDATE roles SET gold = gold + ? WHERE id = ?").Bind(1, count).Bind(2, roleId).Run();
        changes.info = true;
        return changes;
    case MoneyId::diamond:
        m_Db.Prepare("UPDATE roles SET diamond = diamond + ? WHERE id = ?")
            .Bind(1, count)
            .Bind(2, roleId)
            .Run();
        changes.info = true;
        return changes;
    case MoneyId::arena_score:
        m_Db.Prepare("UPDATE arenas SET score = score + ?, score_max = MAX(score_max, score + ?) WHERE "
                     "role_id = ?")
            .Bind(1, count)
            .Bind(2, count)
            .Bind(3, roleId)
            .Run();
        changes.arena = true;
        return changes;
    case MoneyId::arena_gold:
        m_Db.Prepare("UPDATE arenas SET money = money + ? WHERE role_id = ?")
            .Bind(1, count)
            .Bind(2, roleId)
            .Run();
        changes.arena = true;
        return changes;
    case MoneyId::role_exp:
        AddRoleExp(roleId, count);
        changes.info = true;
        return changes;
    }
    GiveItem(roleId, id, count);
    changes.items = true;
    return changes;
}

void FightStore::InsertCaught(int32_t roleId, const MonsterData& monster) {
    Statement insert = m_Db.Prepare(
        "INSERT INTO monsters (id, role_id, id_monster, id_quality, id_stage, id_characteristic, "
        "id_character, state, state_num, ab_states, level, exp, cur_hp, attribute, effort, skills, "
        "dec_reward) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, monster.id).Bind(2, roleId);
    BindMonsterColumns(insert, 3, monster).Run();
}

void FightStore::ClearBlock(int32_t roleId, int32_t id_npc) {
    if (HasClearedBlock(roleId, id_npc))
        return;
    Statement row = m_Db.Prepare("SELECT npc_blocks FROM roles WHERE id = ?");
    row.Bind(1, roleId);
    row.Step();
    std::vector<int32_t> blocks = FlatText::SplitInts(row.Text(0), '_');
    blocks.push_back(id_npc);
    m_Db.Prepare("UPDATE roles SET npc_blocks = ? WHERE id = ?")
        .Bind(1, FlatText::JoinInts(blocks, '_'))
        .Bind(2, roleId)
        .Run();
}

} // namespace server
