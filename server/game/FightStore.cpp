/*
 * Writes the outcome of a finished battle into the save. Keep is the entry point and works in one
 * transaction: it updates the monsters row by row, loads the role's info, arena row and bag once,
 * lets the helpers change those copies, and saves the ones its flags name. A helper that touches
 * RoleRows has no effect on the save unless the matching flag is set. The flags then go back to
 * FightService, which pushes the same records to the client.
 */
#include "server/game/FightStore.h"

#include "base/Log.h"
#include "server/game/MissionService.h"
#include "server/storage/Database.h"
#include "server/storage/FlatText.h"
#include "server/storage/RoleStore.h"
#include "server/storage/Transaction.h"
#include "state/Define.h"
#include "state/GameMath.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace server {

namespace {

// "id_count" with a positive count; a reward from the tables that is not one is skipped, not fatal.
std::optional<std::pair<int32_t, int32_t>> ParseReward(std::string_view text) {
    // The split is at the first underscore and both parts must be numbers to their end: "5_20"
    // gives 5 and 20, while "5_20_1", "x_3" and "5_0" give nothing.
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

// Sums the save keeps as 32-bit values stop at the largest one instead of wrapping.
int32_t Clamped(int64_t value) {
    // Callers add in 64 bits first, so 2147483600 + 100 arrives whole and becomes 2147483647. A
    // negative sum becomes 0.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

// A catch counts as a win, so it also clears an NPC block or earns an arena box if such a battle
// ends that way.
bool IsWin(FinishType type) {
    return type == FinishType::win_one || type == FinishType::win_two || type == FinishType::win_three ||
           type == FinishType::catchMonster;
}

} // namespace

int32_t FightStore::NextMonsterId() {
    // An empty table gives 1, a highest id of 41 gives 42. Nothing is reserved: until a monster is
    // inserted, a second call returns the same id.
    Statement row = m_Db.Prepare("SELECT COALESCE(MAX(id), 0) + 1 FROM monsters");
    row.Step();
    return static_cast<int32_t>(row.Int(0));
}

bool FightStore::HasClearedBlock(int32_t roleId, int32_t id_npc) {
    const std::optional<InfoData> info = m_Roles.LoadInfo(roleId);
    if (!info)
        return false;
    // The list is compared as numbers, so block 12 is not found in "112_5" as a text search would.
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
    // The role's own row, its arena row and its bag change in memory and are written once each.
    RoleRows rows{m_Roles.LoadInfo(roleId), m_Roles.LoadArena(roleId), m_Roles.LoadItemStacks(roleId)};
    // Used items are taken before rewards are added: with 1 owned, 1 used and 3 won, the bag ends
    // with 3.
    for (const auto& [itemId, count] : result.usedItems)
        SpendItem(rows.bag, itemId, count);
    changes.items = !result.usedItems.empty();
    if (result.exp_role > 0) {
        AddRoleExp(rows, result.exp_role);
        changes.info = true;
    }
    for (const std::string& reward : result.listReward) {
        const FightChanges given = GiveReward(roleId, reward, rows);
        changes.info |= given.info;
        changes.items |= given.items;
        changes.arena |= given.arena;
    }
    // A battle may have several role results but one caught monster; it goes to a role whose own
    // result is the catch.
    if (battle.caughtMonster && result.finishType == FinishType::catchMonster) {
        m_Roles.AddMonsterAs(roleId, *battle.caughtMonster);
        changes.monsters = true;
    }
    // The arena fights with its own team, restored for every match: losing there leaves the map alone.
    if (result.finishType == FinishType::Lose && fightType != FightType::Arena) {
        // Must follow KeepMonster, which stored the health the battle ended with; the revival
        // loads those rows again and overwrites it.
        ReviveAtStone(roleId, rows);
        changes.info = true;
        changes.monsters = true;
    }
    // Comes after the rewards, so that score won in this battle already counts towards the grade
    // of the box.
    if (fightType == FightType::Arena && IsWin(result.finishType)) {
        GiveArenaBox(rows);
        changes.items = true;
    }
    const bool clearedBlock = clearedNpc != 0 && IsWin(result.finishType);
    if (clearedBlock) {
        ClearBlock(rows, clearedNpc);
        changes.info = true;
    }
    // A flag may be set although the role has no such row, so the row is tested as well.
    if (rows.info && changes.info)
        m_Roles.SaveInfo(*rows.info);
    if (rows.arena && changes.arena)
        m_Roles.SaveArena(*rows.arena);
    if (changes.items)
        m_Roles.ReplaceItems(roleId, rows.bag);
    // In the same transaction as the result: a restart finds either the battle to replay or its
    // outcome, and cannot reward it twice.
    m_Db.Prepare("DELETE FROM fights WHERE id = ?").Bind(1, id_fight).Run();
    // Last, as the mission service asks: nothing after it may undo what it counted.
    changes.missions = TrackMissions(roleId, fightType, result.finishType, clearedBlock, clearedNpc, rows);
    transaction.Commit();
    return changes;
}

void FightStore::ReviveAtStone(int32_t roleId, RoleRows& rows) {
    // A stored cur_hp of -1 is a full monster.
    for (MonsterData& monster : m_Roles.LoadMonsters(roleId)) {
        if (!monster.state_data || monster.state_data->state != static_cast<int32_t>(MonsterState::Fight))
            continue;
        monster.curHp = -1;
        monster.listAbState.clear();
        m_Roles.UpdateMonster(monster);
    }
    // Changes only the copy; Keep sets the info flag after this call and saves it.
    if (rows.info)
        rows.info->pos = m_Places.ReturnPosition(rows.info->id_transmit);
}

void FightStore::KeepMonster(int32_t roleId, const BattleMonsterResult& monster) {
    // The row is loaded again and four fields are replaced, so what the battle does not report
    // stays as it was. A monster no longer in the collection is passed over.
    std::optional<MonsterData> kept = m_Roles.LoadMonster(roleId, monster.id_monsterSql);
    if (!kept)
        return;
    kept->level = monster.level;
    kept->exp = monster.exp;
    kept->curHp = monster.curHp;
    kept->listAbState = monster.listAbState;
    m_Roles.UpdateMonster(*kept);
}

// A won arena battle gives a locked box of the grade the score has reached: better boxes (the four box
// items, 20061 to 20064) every two grades. Boxes never stack, since each carries its own state.
void FightStore::GiveArenaBox(RoleRows& rows) {
    constexpr int32_t kFirstBox = 20061;
    constexpr int32_t kBoxKinds = 4;
    constexpr int32_t kGradeWidth = 400;
    constexpr int32_t kTopGrade = 8;
    if (!rows.arena)
        return;
    // A score of 1300 gives grade 3 and, with 3 / 2 = 1, box 20062. A score of 3600 would be grade
    // 9, is held at 8, and 8 / 2 = 4 is held at 3, giving 20064.
    const int32_t grade = std::min(kTopGrade, rows.arena->score / kGradeWidth);
    const int32_t box = kFirstBox + std::min(kBoxKinds - 1, grade / 2);
    // Added directly because GiveItem would raise the count of a box already there and lose this
    // one's grade.
    rows.bag.push_back({box, 1, "0," + std::to_string(grade)});
}

bool FightStore::TrackMissions(int32_t roleId, FightType fightType, FinishType finishType, bool clearedBlock,
                               int32_t clearedNpc, const RoleRows& rows) {
    // Events that count something carry 1 and no value; those that report a state carry 0 and the
    // value reached. Level and best score come from rows after the rewards, so they match what was
    // just saved.
    std::vector<MissionEvent> events;
    if (fightType == FightType::WildMonster && finishType == FinishType::win_three)
        events.push_back({MissionType::KillWildMonster, 1, std::nullopt});
    if (finishType == FinishType::catchMonster)
        events.push_back({MissionType::CatchMonster, 1, std::nullopt});
    if (clearedBlock)
        events.push_back({MissionType::NpcBlock, 0, clearedNpc});
    if (fightType == FightType::Arena) {
        events.push_back({MissionType::Arena_Fight, 1, std::nullopt});
        if (rows.arena)
            events.push_back({MissionType::Arena_Score, 0, rows.arena->score_max});
    }
    if (rows.info)
        events.push_back({MissionType::LevelUp_Role, 0, rows.info->level});
    return m_Missions.Track(roleId, events);
}

// The role's experience counts within its level; each full level's worth raises the level.
void FightStore::AddRoleExp(RoleRows& rows, int32_t gained) {
    if (!rows.info)
        return;
    int32_t level = rows.info->level;
    int64_t exp = static_cast<int64_t>(rows.info->exp) + gained;
    // The threshold is read anew for each level. If two levels need 100 and 120, 90 + 150 = 240
    // leaves 140 after the first and 20 after the second. Experience equal to the threshold raises
    // the level.
    while (exp >= GameMath::GetMonsterNextLevelExp(level)) {
        exp -= GameMath::GetMonsterNextLevelExp(level);
        ++level;
    }
    rows.info->level = level;
    rows.info->exp = Clamped(exp);
}

void FightStore::SpendItem(std::vector<ItemStack>& bag, int32_t itemId, int32_t count) {
    for (ItemStack& stack : bag) {
        if (count <= 0)
            break;
        if (stack.id != itemId)
            continue;
        // A count may span stacks: 4 from stacks of 2 and 5 empties the first and leaves 3 in the
        // second. If the bag holds fewer, what is there is taken and the rest is dropped.
        const int32_t taken = std::min(count, stack.num);
        count -= taken;
        stack.num -= taken;
    }
    // Emptied stacks go after the loop, because erasing inside it would invalidate the iteration.
    std::erase_if(bag, [itemId](const ItemStack& stack) { return stack.id == itemId && stack.num <= 0; });
}

void FightStore::GiveItem(std::vector<ItemStack>& bag, int32_t itemId, int32_t count) {
    // The first stack of the item takes the whole count; only an item not yet in the bag gets a
    // new stack.
    auto stack = std::ranges::find(bag, itemId, &ItemStack::id);
    if (stack != bag.end())
        stack->num = Clamped(static_cast<int64_t>(stack->num) + count);
    else
        bag.push_back({itemId, count, ""});
}

FightChanges FightStore::GiveReward(int32_t roleId, const std::string& reward, RoleRows& rows) {
    FightChanges changes;
    const std::optional<std::pair<int32_t, int32_t>> parsed = ParseReward(reward);
    if (!parsed) {
        Log::Error("battle reward \"" + reward + "\" of role " + std::to_string(roleId) + " skipped");
        return changes;
    }
    const auto [id, count] = *parsed;
    // The ids of MoneyId share the number space with items. Each case returns, so an id without
    // one falls through to the bag; a new currency needs its own case here or it is stored as an
    // item.
    switch (static_cast<MoneyId>(id)) {
    case MoneyId::gold:
        if (rows.info)
            rows.info->gold = Clamped(static_cast<int64_t>(rows.info->gold) + count);
        changes.info = true;
        return changes;
    case MoneyId::diamond:
        if (rows.info)
            rows.info->diamond = Clamped(static_cast<int64_t>(rows.info->diamond) + count);
        changes.info = true;
        return changes;
    case MoneyId::arena_score:
        if (rows.arena) {
            rows.arena->score = Clamped(static_cast<int64_t>(rows.arena->score) + count);
            // The best score follows the score upwards and stays when the score is lower.
            rows.arena->score_max = std::max(rows.arena->score_max, rows.arena->score);
        }
        changes.arena = true;
        return changes;
    case MoneyId::arena_gold:
        if (rows.arena)
            rows.arena->money = Clamped(static_cast<int64_t>(rows.arena->money) + count);
        changes.arena = true;
        return changes;
    case MoneyId::role_exp:
        AddRoleExp(rows, count);
        changes.info = true;
        return changes;
    }
    GiveItem(rows.bag, id, count);
    changes.items = true;
    return changes;
}

void FightStore::ClearBlock(RoleRows& rows, int32_t id_npc) {
    if (!rows.info)
        return;
    std::vector<int32_t> blocks = FlatText::SplitInts(rows.info->listNpcBlockId.value_or(""), '_');
    // A block already listed is not added again. Otherwise "3_7" and block 9 become "3_7_9", the
    // form HasClearedBlock reads.
    if (std::ranges::count(blocks, id_npc) > 0)
        return;
    blocks.push_back(id_npc);
    rows.info->listNpcBlockId = FlatText::JoinInts(blocks, '_');
}

} // namespace server
