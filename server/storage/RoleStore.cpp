/*
 * Reads and writes the rows of a role and keeps the records in HeldRoles equal to them. Reading a
 * held role goes through its record, which takes each part from the save at first use; for other
 * roles the save is queried. Writers change the rows, register an undo through Changing and bring
 * the parts already read into the form a later read would give. Several writers skip their
 * statement when the held part shows that nothing differs. The arena list and the ranking span
 * many roles and query the save directly.
 */
#include "server/storage/RoleStore.h"

#include "server/storage/Database.h"
#include "server/storage/FlatText.h"
#include "server/storage/MonsterColumns.h"
#include "server/storage/Transaction.h"

#include <algorithm>
#include <tuple>

namespace server {

namespace {

// The user_state a new role is stored with; SaveInfo does not write that column.
constexpr int32_t kUserStateNormal = 1;

// Reverses StatsToText, so the order of the six numbers must match it: "10_5_4_3_2_1" gives hp 10
// and speed 1. An empty text splits into no numbers and is therefore refused too.
template <class Stats> Stats TextToStats(const std::string& text) {
    std::vector<int32_t> v = FlatText::SplitInts(text, '_');
    if (v.size() != 6)
        throw StorageError("malformed stats in the save: " + text);
    Stats s;
    s.hp = v[0];
    s.att = v[1];
    s.def = v[2];
    s.satt = v[3];
    s.sdef = v[4];
    s.speed = v[5];
    return s;
}

// Reads the pairs written by AbStatesToText: "3,1,7,2" gives the states {3, 1} and {7, 2}, and an
// empty text gives none. Refusing an odd count first keeps flat[i + 1] within the list.
std::vector<MonsterAbStateData> TextToAbStates(const std::string& text) {
    std::vector<int32_t> flat = FlatText::SplitInts(text, ',');
    if (flat.size() % 2 != 0)
        throw StorageError("malformed abnormal states in the save: " + text);
    std::vector<MonsterAbStateData> states;
    for (size_t i = 0; i < flat.size(); i += 2) {
        MonsterAbStateData state;
        state.id = flat[i];
        state.num = flat[i + 1];
        states.push_back(state);
    }
    return states;
}

int32_t Int32(const Statement& row, int column) {
    return static_cast<int32_t>(row.Int(column));
}

// The monster as reading its row back gives it: only what the columns keep.
MonsterData StoredMonster(const MonsterData& monster, int32_t id, int32_t roleId) {
    // A column added to the monsters table has to be carried here as well as in BindMonsterColumns
    // and ReadMonsters, or the held copy would differ from the row.
    MonsterData stored;
    stored.id = id;
    stored.id_monster = monster.id_monster;
    stored.id_info = roleId;
    stored.id_quality = monster.id_quality;
    stored.id_stage = monster.id_stage;
    stored.id_characteristic = monster.id_characteristic;
    stored.id_character = monster.id_character;
    // An absent part gets the same default that BindMonsterColumns writes for it. Otherwise
    // UpdateMonster would see a difference from the held monster where the row has none.
    stored.state_data = monster.state_data.value_or(MonsterStateData{});
    stored.listAbState = monster.listAbState;
    stored.level = monster.level;
    stored.exp = monster.exp;
    stored.curHp = monster.curHp;
    stored.attribute = monster.attribute.value_or(MonsterAttribute{});
    stored.effort = monster.effort.value_or(MonsterEffort{});
    stored.listSkillId = monster.listSkillId;
    stored.decReward = monster.decReward.value_or("");
    return stored;
}

// Gives the missions in id order without copying them. The pointers lead into the given vector,
// which has to outlive the result and stay unchanged.
std::vector<const MissionItemData*> ById(const std::vector<MissionItemData>& missions) {
    std::vector<const MissionItemData*> sorted;
    sorted.reserve(missions.size());
    for (const MissionItemData& mission : missions)
        sorted.push_back(&mission);
    auto id = [](const MissionItemData* mission) { return mission->id; };
    // A list that came from ReadMissions is already in id order, so the sort is skipped for it.
    if (!std::ranges::is_sorted(sorted, {}, id))
        std::ranges::sort(sorted, {}, id);
    return sorted;
}

// Keeps the four fields that have a column; others would make the held copy differ from what
// ReadMissions returns.
MissionItemData StoredMission(const MissionItemData& mission) {
    MissionItemData stored;
    stored.id = mission.id;
    stored.mission_type = mission.mission_type;
    stored.num = mission.num;
    stored.state = mission.state;
    return stored;
}

} // namespace

// Gives the held record for editing and, if there is one, has it forgotten should the change be
// rolled back: the next read then takes the restored rows. Setters with a single statement call it
// after the write, so a statement that throws leaves the held copy as it was.
RoleRecords* RoleStore::Changing(int32_t roleId) {
    RoleRecords* held = m_Held.Find(roleId);
    // The undo captures the id and not the pointer, because the role may be released before a
    // rollback; Forget looks it up again and does nothing when it is gone.
    if (held)
        m_Db.OnUndo([this, roleId] { m_Held.Forget(roleId); });
    return held;
}

// Drops the parts read so far. Going through Changing also covers parts read again before a
// rollback, which would otherwise outlive the rows they came from.
void RoleStore::Reread(int32_t roleId) {
    if (RoleRecords* held = Changing(roleId))
        *held = RoleRecords();
}

// For a held role LoadInfo answers, from memory once the info has been read; for others a query
// that fetches no columns is enough.
bool RoleStore::Exists(int32_t roleId) {
    if (m_Held.Find(roleId))
        return LoadInfo(roleId).has_value();
    Statement query = m_Db.Prepare("SELECT 1 FROM roles WHERE id = ?");
    query.Bind(1, roleId);
    return query.Step();
}

// Stores the role with its monsters, items and one arena, others and dailies row, in one
// transaction. An early return leaves before Commit and before anything is inserted.
CreateRoleResult RoleStore::Create(const NewRole& role) {
    Transaction transaction(m_Db);
    // The id is tested before the name, so a request that repeats both reports AlreadyHasRole and
    // not NameTaken.
    if (Exists(role.id))
        return CreateRoleResult::AlreadyHasRole;
    Statement taken = m_Db.Prepare("SELECT 1 FROM roles WHERE name = ?");
    taken.Bind(1, role.name);
    if (taken.Step())
        return CreateRoleResult::NameTaken;
    // Thirteen columns take ten bound values: level 1, exp 0 and the empty npc_blocks are written
    // in the text, so the icon after them is parameter 6.
    m_Db.Prepare(
            "INSERT INTO roles (id, name, user_state, id_transmit, pos, level, exp, id_icon, gold, diamond, "
            "count_monster, count_item, npc_blocks) VALUES (?, ?, ?, ?, ?, 1, 0, ?, ?, ?, ?, ?, '')")
        .Bind(1, role.id)
        .Bind(2, role.name)
        .Bind(3, kUserStateNormal)
        .Bind(4, role.transmitId)
        .Bind(5, role.position)
        .Bind(6, role.icon)
        .Bind(7, role.gold)
        .Bind(8, role.diamond)
        .Bind(9, role.monsterCapacity)
        .Bind(10, role.itemCapacity)
        .Run();
    // InsertMonster is used and not AddMonster, since the held record is dropped as a whole
    // further down and needs no upkeep for each monster.
    for (const MonsterData& monster : role.monsters)
        InsertMonster(role.id, monster);
    for (const ItemStack& item : role.items)
        InsertItem(role.id, item);
    m_Db.Prepare("INSERT INTO arenas (role_id, score, score_max, money, team, cur_box_index, box_count, "
                 "unlock_box_info) VALUES (?, 0, 0, 0, '', 0, ?, '')")
        .Bind(1, role.id)
        .Bind(2, kArenaBoxSlots)
        .Run();
    // LoadOtherData gives "7|7|0|0" for a new role 7 with these values.
    m_Db.Prepare("INSERT INTO others (role_id, id_guide, ad_counts) VALUES (?, 0, '0')")
        .Bind(1, role.id)
        .Run();
    m_Db.Prepare("INSERT INTO dailies (role_id, num_day, num_week) VALUES (?, 0, 0)").Bind(1, role.id).Run();
    // What was read of the role before it existed (an empty collection) no longer holds.
    Reread(role.id);
    transaction.Commit();
    return CreateRoleResult::Created;
}

// Writes the row only. The caller has to bring the held record in line, as AddMonster does with
// KeepAdded and Create with Reread.
void RoleStore::InsertMonster(int32_t roleId, const MonsterData& monster) {
    Statement insert = m_Db.Prepare(
        "INSERT INTO monsters (role_id, id_monster, id_quality, id_stage, id_characteristic, "
        "id_character, state, state_num, ab_states, level, exp, cur_hp, attribute, effort, skills, "
        "dec_reward) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, roleId);
    // role_id takes parameter 1, so the fifteen monster columns fill 2 to 16.
    BindMonsterColumns(insert, 2, monster).Run();
}

// Writes the row only and returns its row id, which WriteItemsByDifference keeps beside the stack.
// Bags are read back by row id, so stacks have to be inserted in bag order.
int64_t RoleStore::InsertItem(int32_t roleId, const ItemStack& item) {
    m_Db.Prepare("INSERT INTO items (role_id, item_id, num, content) VALUES (?, ?, ?, ?)")
        .Bind(1, roleId)
        .Bind(2, item.id)
        .Bind(3, item.num)
        .Bind(4, item.content)
        .Run();
    return m_Db.LastInsertId();
}

// Returns a copy, so changing the result changes neither the save nor the held record; SaveInfo
// does that.
std::optional<InfoData> RoleStore::LoadInfo(int32_t roleId) {
    RoleRecords* held = m_Held.Find(roleId);
    if (!held)
        return ReadInfo(roleId);
    // A missing row is not remembered: the part stays empty and the next call queries again.
    if (!held->info)
        held->info = ReadInfo(roleId);
    return held->info;
}

// Reads the row whether or not the role is held, and gives nothing when the role does not exist.
std::optional<InfoData> RoleStore::ReadInfo(int32_t roleId) {
    Statement row =
        m_Db.Prepare("SELECT name, user_state, id_transmit, pos, level, exp, id_icon, gold, diamond, "
                     "count_monster, count_item, npc_blocks FROM roles WHERE id = ?");
    row.Bind(1, roleId);
    if (!row.Step())
        return std::nullopt;
    InfoData info;
    info.id = roleId;
    info.userName = row.Text(0);
    info.userState = Int32(row, 1);
    info.id_transmit = Int32(row, 2);
    info.pos = row.Text(3);
    info.level = Int32(row, 4);
    info.exp = Int32(row, 5);
    info.id_icon = Int32(row, 6);
    info.gold = Int32(row, 7);
    info.diamond = Int32(row, 8);
    // The arena, mission and other records are one per role and share its id.
    info.id_arena = info.id_mission = info.id_other = roleId;
    info.count_monster = Int32(row, 9);
    info.count_item = Int32(row, 10);
    info.listNpcBlockId = row.Text(11);
    return info;
}

std::vector<MonsterData> RoleStore::LoadMonsters(int32_t roleId) {
    if (const std::vector<MonsterData>* held = HeldMonsters(roleId))
        return *held;
    return ReadMonsters(roleId);
}

// Null means that the role is not held; a held role without monsters gives a pointer to an empty
// list. The pointer leads into the held record, so it must not be kept across a Release, a Forget
// or a change of the monsters.
const std::vector<MonsterData>* RoleStore::HeldMonsters(int32_t roleId) {
    RoleRecords* held = m_Held.Find(roleId);
    if (!held)
        return nullptr;
    if (!held->monsters)
        held->monsters = ReadMonsters(roleId);
    return &*held->monsters;
}

// The id order matters beyond display: KeepAdded does a binary search in the held list and relies
// on it. A malformed text column throws StorageError, so no partial list is returned.
std::vector<MonsterData> RoleStore::ReadMonsters(int32_t roleId) {
    Statement row =
        m_Db.Prepare("SELECT id, id_monster, id_quality, id_stage, id_characteristic, id_character, "
                     "state, state_num, ab_states, level, exp, cur_hp, attribute, effort, skills, "
                     "dec_reward FROM monsters WHERE role_id = ? ORDER BY id");
    row.Bind(1, roleId);
    std::vector<MonsterData> monsters;
    while (row.Step()) {
        MonsterData monster;
        monster.id = Int32(row, 0);
        monster.id_monster = Int32(row, 1);
        monster.id_info = roleId;
        monster.id_quality = Int32(row, 2);
        monster.id_stage = Int32(row, 3);
        monster.id_characteristic = Int32(row, 4);
        monster.id_character = Int32(row, 5);
        MonsterStateData state;
        state.state = Int32(row, 6);
        state.num = Int32(row, 7);
        // Set even when both numbers are 0, as StoredMonster does, so that the two forms compare
        // equal.
        monster.state_data = state;
        monster.listAbState = TextToAbStates(row.Text(8));
        monster.level = Int32(row, 9);
        monster.exp = Int32(row, 10);
        monster.curHp = Int32(row, 11);
        monster.attribute = TextToStats<MonsterAttribute>(row.Text(12));
        monster.effort = TextToStats<MonsterEffort>(row.Text(13));
        monster.listSkillId = FlatText::SplitInts(row.Text(14), '_');
        monster.decReward = row.Text(15);
        monsters.push_back(std::move(monster));
    }
    return monsters;
}

std::string RoleStore::LoadItems(int32_t roleId) {
    return ItemsText(LoadItemStacks(roleId));
}

// Writes each stack as id_num, with _content added when there is any, and joins them with '|'. The
// stacks {5, 2, ""} and {7, 1, "a"} give "5_2|7_1_a"; an empty bag gives an empty text.
std::string RoleStore::ItemsText(const std::vector<ItemStack>& items) {
    std::string text;
    for (const ItemStack& item : items) {
        if (!text.empty())
            text += '|';
        text += std::to_string(item.id) + '_' + std::to_string(item.num);
        if (!item.content.empty())
            text += '_' + item.content;
    }
    return text;
}

// Follows the same path as LoadInfo, including that a missing row is queried again at the next
// call.
std::optional<ArenaData> RoleStore::LoadArena(int32_t roleId) {
    RoleRecords* held = m_Held.Find(roleId);
    if (!held)
        return ReadArena(roleId);
    if (!held->arena)
        held->arena = ReadArena(roleId);
    return held->arena;
}

// The row has no id of its own in the result: both id and id_info are the role's id.
std::optional<ArenaData> RoleStore::ReadArena(int32_t roleId) {
    Statement row =
        m_Db.Prepare("SELECT score, score_max, money, team, cur_box_index, box_count, unlock_box_info "
                     "FROM arenas WHERE role_id = ?");
    row.Bind(1, roleId);
    if (!row.Step())
        return std::nullopt;
    ArenaData arena;
    arena.id = roleId;
    arena.id_info = roleId;
    arena.score = Int32(row, 0);
    arena.score_max = Int32(row, 1);
    arena.money = Int32(row, 2);
    arena.listMonster = row.Text(3);
    arena.curBoxIndex = Int32(row, 4);
    arena.boxCount = Int32(row, 5);
    arena.unlockBoxInfo = row.Text(6);
    return arena;
}

// Builds the record as id|id|guide|adCounts; role 7 with guide 3 and ad counts "0" gives
// "7|7|3|0".
std::optional<std::string> RoleStore::LoadOtherData(int32_t roleId) {
    // Declared outside the condition below because other may point into it until the text is
    // built.
    std::optional<RoleRecords::Other> read;
    const RoleRecords::Other* other = HeldOther(roleId);
    // HeldOther gives null both for a role that is not held and for a held one without a row. The
    // second test tells them apart, so that the row just found missing is not queried twice.
    if (!other && !m_Held.Find(roleId))
        other = (read = ReadOther(roleId)) ? &*read : nullptr;
    if (!other)
        return std::nullopt;
    std::string id = std::to_string(roleId);
    return id + '|' + id + '|' + std::to_string(other->guide) + '|' + other->adCounts;
}

// The pointer leads into the held record and ends with a Release, a Forget or a Reread of the
// role.
const RoleRecords::Other* RoleStore::HeldOther(int32_t roleId) {
    RoleRecords* held = m_Held.Find(roleId);
    if (!held)
        return nullptr;
    if (!held->other)
        held->other = ReadOther(roleId);
    return held->other ? &*held->other : nullptr;
}

std::optional<RoleRecords::Other> RoleStore::ReadOther(int32_t roleId) {
    Statement row = m_Db.Prepare("SELECT id_guide, ad_counts, ad_day FROM others WHERE role_id = ?");
    row.Bind(1, roleId);
    if (!row.Step())
        return std::nullopt;
    return RoleRecords::Other{Int32(row, 0), row.Text(1), row.Int(2)};
}

// Gives only the points; LoadDailyStamps gives the day and week stored in the same row.
std::optional<DailyData> RoleStore::LoadDaily(int32_t roleId) {
    if (const RoleRecords::Daily* held = HeldDaily(roleId))
        return held->points;
    // The role is held and HeldDaily has just looked for the row in vain, so there is nothing more
    // to query.
    if (m_Held.Find(roleId))
        return std::nullopt;
    std::optional<RoleRecords::Daily> read = ReadDaily(roleId);
    return read ? std::optional<DailyData>(read->points) : std::nullopt;
}

// Null has two meanings here, as in HeldOther: not held, or held without a dailies row.
const RoleRecords::Daily* RoleStore::HeldDaily(int32_t roleId) {
    RoleRecords* held = m_Held.Find(roleId);
    if (!held)
        return nullptr;
    if (!held->daily)
        held->daily = ReadDaily(roleId);
    return held->daily ? &*held->daily : nullptr;
}

std::optional<RoleRecords::Daily> RoleStore::ReadDaily(int32_t roleId) {
    Statement row = m_Db.Prepare("SELECT num_day, num_week, day, week FROM dailies WHERE role_id = ?");
    row.Bind(1, roleId);
    if (!row.Step())
        return std::nullopt;
    RoleRecords::Daily daily;
    daily.points.num_day = Int32(row, 0);
    daily.points.num_week = Int32(row, 1);
    daily.day = row.Int(2);
    daily.week = row.Int(3);
    return daily;
}

// An empty list counts as read: a held role without missions is not queried again until its record
// is forgotten.
std::vector<MissionItemData> RoleStore::LoadMissions(int32_t roleId) {
    RoleRecords* held = m_Held.Find(roleId);
    if (!held)
        return ReadMissions(roleId);
    if (!held->missions)
        held->missions = ReadMissions(roleId);
    return *held->missions;
}

// Ordered by id so that ById can skip its sort and so that the list matches what UpdateMissions
// keeps.
std::vector<MissionItemData> RoleStore::ReadMissions(int32_t roleId) {
    Statement row = m_Db.Prepare(
        "SELECT mission_id, mission_type, num, state FROM missions WHERE role_id = ? ORDER BY mission_id");
    row.Bind(1, roleId);
    std::vector<MissionItemData> missions;
    while (row.Step()) {
        MissionItemData mission;
        mission.id = Int32(row, 0);
        mission.mission_type = Int32(row, 1);
        mission.num = Int32(row, 2);
        mission.state = Int32(row, 3);
        missions.push_back(mission);
    }
    return missions;
}

// Searches only the monsters of this role, so the id of another role's monster gives nothing.
std::optional<MonsterData> RoleStore::LoadMonster(int32_t roleId, int32_t monsterId) {
    // Holds the list for a role that is not held, since monsters points into it until the result
    // is copied out.
    std::vector<MonsterData> read;
    const std::vector<MonsterData>* monsters = HeldMonsters(roleId);
    if (!monsters)
        monsters = &(read = ReadMonsters(roleId));
    auto found = std::ranges::find(*monsters, monsterId, &MonsterData::id);
    if (found == monsters->end())
        return std::nullopt;
    return *found;
}

std::vector<ItemStack> RoleStore::LoadItemStacks(int32_t roleId) {
    if (RoleRecords* held = HeldItems(roleId))
        return *held->items;
    return ReadItemStacks(roleId, nullptr);
}

// Returns the whole record and not just the list, because a writer needs items and itemRows
// together: the stack at index i is stored in row itemRows[i].
RoleRecords* RoleStore::HeldItems(int32_t roleId) {
    RoleRecords* held = m_Held.Find(roleId);
    if (!held)
        return nullptr;
    if (!held->items)
        held->items = ReadItemStacks(roleId, &held->itemRows);
    return held;
}

// Fills rows, when given, with one row id per returned stack in the same order.
std::vector<ItemStack> RoleStore::ReadItemStacks(int32_t roleId, std::vector<int64_t>* rows) {
    Statement row = m_Db.Prepare("SELECT id, item_id, num, content FROM items WHERE role_id = ? ORDER BY id");
    row.Bind(1, roleId);
    std::vector<ItemStack> items;
    // A read that threw midway leaves ids behind while items stays empty; the repeated read must
    // not append to them.
    if (rows)
        rows->clear();
    while (row.Step()) {
        if (rows)
            rows->push_back(row.Int(0));
        items.push_back({Int32(row, 1), Int32(row, 2), row.Text(3)});
    }
    return items;
}

// Inserts the monster under a new id and returns that id; an id already in the given monster is
// ignored.
int32_t RoleStore::AddMonster(int32_t roleId, const MonsterData& monster) {
    InsertMonster(roleId, monster);
    // Has to be taken before another insert on this connection, which would replace it.
    const auto id = static_cast<int32_t>(m_Db.LastInsertId());
    KeepAdded(roleId, monster, id);
    return id;
}

// Stores the monster under the id it carries, which must be free in the table. The id and the role
// take parameters 1 and 2, so the monster columns start at 3.
void RoleStore::AddMonsterAs(int32_t roleId, const MonsterData& monster) {
    Statement insert = m_Db.Prepare(
        "INSERT INTO monsters (id, role_id, id_monster, id_quality, id_stage, id_characteristic, "
        "id_character, state, state_num, ab_states, level, exp, cur_hp, attribute, effort, skills, "
        "dec_reward) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, monster.id).Bind(2, roleId);
    BindMonsterColumns(insert, 3, monster).Run();
    KeepAdded(roleId, monster, monster.id);
}

// Adds the monster to the held list only if that list has been read. If not, the first read will
// find the new row by itself, and adding it here would make a partial list look complete.
void RoleStore::KeepAdded(int32_t roleId, const MonsterData& monster, int32_t id) {
    if (RoleRecords* held = Changing(roleId); held && held->monsters) {
        std::vector<MonsterData>& monsters = *held->monsters;
        // An id given through AddMonsterAs can be lower than those present: adding 5 to the ids 3
        // and 9 puts it between them, where a read would have it.
        auto at = std::ranges::lower_bound(monsters, id, {}, &MonsterData::id);
        monsters.insert(at, StoredMonster(monster, id, roleId));
    }
}

// Takes the owner from id_info, and writes nothing if the held list shows the same values.
void RoleStore::UpdateMonster(const MonsterData& monster) {
    MonsterData stored = StoredMonster(monster, monster.id, monster.id_info);
    RoleRecords* held = m_Held.Find(monster.id_info);
    // Set only when the held list has been read, which is also the condition for its use after the
    // write. Nothing in between adds or removes monsters, so it still points at the right one.
    std::vector<MonsterData>::iterator found{};
    if (held && held->monsters) {
        found = std::ranges::find(*held->monsters, monster.id, &MonsterData::id);
        // A held list that has been read is complete, so an id missing from it has no row of this
        // role to update.
        if (found == held->monsters->end() || *found == stored)
            return;
    }
    Statement update = m_Db.Prepare(
        "UPDATE monsters SET id_monster = ?, id_quality = ?, id_stage = ?, id_characteristic = ?, "
        "id_character = ?, state = ?, state_num = ?, ab_states = ?, level = ?, exp = ?, cur_hp = ?, "
        "attribute = ?, effort = ?, skills = ?, dec_reward = ? WHERE id = ? AND role_id = ?");
    // The fifteen columns take 1 to 15 and the two keys follow. With the role among the keys, a
    // monster whose id_info names another role changes no row.
    BindMonsterColumns(update, 1, monster).Bind(16, monster.id).Bind(17, monster.id_info).Run();
    if (Changing(monster.id_info) && held->monsters)
        *found = std::move(stored);
}

// Deletes only if the role owns the monster; an unknown id changes neither the table nor the held
// list.
void RoleStore::DeleteMonster(int32_t roleId, int32_t monsterId) {
    m_Db.Prepare("DELETE FROM monsters WHERE id = ? AND role_id = ?")
        .Bind(1, monsterId)
        .Bind(2, roleId)
        .Run();
    if (RoleRecords* held = Changing(roleId); held && held->monsters)
        std::erase_if(*held->monsters, [monsterId](const MonsterData& m) { return m.id == monsterId; });
}

// Makes the bag equal to items, in their order. It runs several statements without opening a
// Transaction, so a caller that needs all or nothing has to open one.
void RoleStore::ReplaceItems(int32_t roleId, const std::vector<ItemStack>& items) {
    // The old bag is read here if it was not yet, since the comparison needs its stacks and row
    // ids.
    if (RoleRecords* held = HeldItems(roleId)) {
        WriteItemsByDifference(roleId, *held, items);
        return;
    }
    // Without a held record everything is rewritten; inserting in bag order gives back that order
    // when reading by row id.
    m_Db.Prepare("DELETE FROM items WHERE role_id = ?").Bind(1, roleId).Run();
    for (const ItemStack& item : items)
        InsertItem(roleId, item);
}

// The stacks kept are those of the old bag that match the new one's first stacks in order; the rest
// of the old go and the rest of the new are added. The save's order (by row id) is then the new
// bag's order whatever changed, and a purchase that only raises a count writes one row.
void RoleStore::WriteItemsByDifference(int32_t roleId, RoleRecords& held,
                                       const std::vector<ItemStack>& items) {
    // The record is already at hand, so this call serves only to register the undo.
    Changing(roleId);
    try {
        const std::vector<ItemStack>& old = *held.items;
        // Collects the row ids of the new bag: first those kept, then those inserted, and so in
        // step with items.
        std::vector<int64_t> rows;
        size_t next = 0;
        for (size_t i = 0; i < old.size(); ++i) {
            const int64_t row = held.itemRows[i];
            // Only id and content decide whether a row is kept; a differing count is updated in
            // place. From counts 5, 1, 4 of items 1, 2, 3 to counts 6, 4 of items 1, 3, row 1 is
            // updated, row 2 deleted and row 3 left as it is.
            if (next < items.size() && items[next].id == old[i].id && items[next].content == old[i].content) {
                if (items[next].num != old[i].num)
                    m_Db.Prepare("UPDATE items SET num = ? WHERE id = ?")
                        .Bind(1, items[next].num)
                        .Bind(2, row)
                        .Run();
                rows.push_back(row);
                ++next;
            } else {
                // next stays put, so the following old stack is compared with the same new one. If
                // B is put between A and C, C does not match B and is deleted; B and C are then
                // both inserted after A.
                m_Db.Prepare("DELETE FROM items WHERE id = ?").Bind(1, row).Run();
            }
        }
        for (; next < items.size(); ++next)
            rows.push_back(InsertItem(roleId, items[next]));
        // Replaced only after the last statement: old refers to this very list, and a failure
        // before this point must not leave a bag that was never written.
        held.items = items;
        held.itemRows = std::move(rows);
    } catch (...) {
        // The statements before the failed one may stay: read the bag again.
        m_Held.Forget(roleId);
        throw;
    }
}

// Each of the two rows is written only when the held copy differs.
void RoleStore::SetMoney(int32_t roleId, int32_t gold, int32_t diamond, int32_t roleExp, int32_t arenaCoins) {
    RoleRecords* held = m_Held.Find(roleId);
    // Null when the role is not held or its info was not read; equality cannot be shown then, and
    // the row is written.
    const InfoData* info = held && held->info ? &*held->info : nullptr;
    if (!info || info->gold != gold || info->diamond != diamond || info->exp != roleExp) {
        m_Db.Prepare("UPDATE roles SET gold = ?, diamond = ?, exp = ? WHERE id = ?")
            .Bind(1, gold)
            .Bind(2, diamond)
            .Bind(3, roleExp)
            .Bind(4, roleId)
            .Run();
        // A result other than null means that held is not null either, as both come from the same
        // lookup.
        if (Changing(roleId) && held->info) {
            held->info->gold = gold;
            held->info->diamond = diamond;
            held->info->exp = roleExp;
        }
    }
    // This return must stay behind the handling of the roles row, because unchanged coins say
    // nothing about gold, diamond or exp.
    if (held && held->arena && held->arena->money == arenaCoins)
        return;
    m_Db.Prepare("UPDATE arenas SET money = ? WHERE role_id = ?").Bind(1, arenaCoins).Bind(2, roleId).Run();
    if (Changing(roleId) && held->arena)
        held->arena->money = arenaCoins;
}

// Saves the fields listed in changing. Name, user state and the two capacities are not among them:
// a difference there is neither noticed nor written, and the held copy keeps its own values.
void RoleStore::SaveInfo(const InfoData& info) {
    // Ties references to the fields, so one list serves both the comparison and the assignment to
    // the held copy. It has to name the same fields as the UPDATE, or a change could be skipped or
    // not kept.
    auto changing = [](auto& i) {
        return std::tie(i.id_transmit, i.pos, i.level, i.exp, i.id_icon, i.gold, i.diamond, i.listNpcBlockId);
    };
    RoleRecords* held = m_Held.Find(info.id);
    if (held && held->info && changing(*held->info) == changing(info))
        return;
    m_Db.Prepare("UPDATE roles SET id_transmit = ?, pos = ?, level = ?, exp = ?, id_icon = ?, gold = ?, "
                 "diamond = ?, npc_blocks = ? WHERE id = ?")
        .Bind(1, info.id_transmit)
        .Bind(2, info.pos.value_or(""))
        .Bind(3, info.level)
        .Bind(4, info.exp)
        .Bind(5, info.id_icon)
        .Bind(6, info.gold)
        .Bind(7, info.diamond)
        .Bind(8, info.listNpcBlockId.value_or(""))
        .Bind(9, info.id)
        .Run();
    if (Changing(info.id) && held->info) {
        InfoData& kept = *held->info;
        changing(kept) = changing(info);
        // The assignment above also copies an absent text as absent, while the row now holds an
        // empty one. The held copy must show what a read would return.
        kept.pos = info.pos.value_or("");
        kept.listNpcBlockId = info.listNpcBlockId.value_or("");
    }
}

// Saves the arena of the role in id_info; cur_box_index and box_count are not written, so changes
// to them are ignored.
void RoleStore::SaveArena(const ArenaData& arena) {
    // Has to match the columns of the UPDATE, as in SaveInfo.
    auto changing = [](auto& a) {
        return std::tie(a.score, a.score_max, a.money, a.listMonster, a.unlockBoxInfo);
    };
    RoleRecords* held = m_Held.Find(arena.id_info);
    if (held && held->arena && changing(*held->arena) == changing(arena))
        return;
    m_Db.Prepare("UPDATE arenas SET score = ?, score_max = ?, money = ?, team = ?, unlock_box_info = ? "
                 "WHERE role_id = ?")
        .Bind(1, arena.score)
        .Bind(2, arena.score_max)
        .Bind(3, arena.money)
        .Bind(4, arena.listMonster.value_or(""))
        .Bind(5, arena.unlockBoxInfo.value_or(""))
        .Bind(6, arena.id_info)
        .Run();
    if (Changing(arena.id_info) && held->arena) {
        ArenaData& kept = *held->arena;
        changing(kept) = changing(arena);
        // Absent texts were stored as empty ones, so the held copy gets them in that form too.
        kept.listMonster = arena.listMonster.value_or("");
        kept.unlockBoxInfo = arena.unlockBoxInfo.value_or("");
    }
}

// Changes the team alone and leaves the rest of the arena row as it is. If the arena part was not
// read, there is nothing to adjust and the next read sees the new team.
void RoleStore::SetArenaTeam(int32_t roleId, const std::string& team) {
    m_Db.Prepare("UPDATE arenas SET team = ? WHERE role_id = ?").Bind(1, team).Bind(2, roleId).Run();
    if (RoleRecords* held = Changing(roleId); held && held->arena)
        held->arena->listMonster = team;
}

// Returns the counts and the day stored with them. A missing row throws here, whereas
// LoadOtherData returns nothing for it.
std::pair<std::string, int64_t> RoleStore::LoadAdCounts(int32_t roleId) {
    std::optional<RoleRecords::Other> read;
    const RoleRecords::Other* other = HeldOther(roleId);
    if (!other && !m_Held.Find(roleId))
        other = (read = ReadOther(roleId)) ? &*read : nullptr;
    if (!other)
        throw StorageError("no other record for role " + std::to_string(roleId));
    return {other->adCounts, other->adDay};
}

// Counts and day go into one statement, so a reader never sees the new counts beside the old day.
void RoleStore::SetAdCounts(int32_t roleId, const std::string& counts, int64_t day) {
    m_Db.Prepare("UPDATE others SET ad_counts = ?, ad_day = ? WHERE role_id = ?")
        .Bind(1, counts)
        .Bind(2, day)
        .Bind(3, roleId)
        .Run();
    if (RoleRecords* held = Changing(roleId); held && held->other) {
        held->other->adCounts = counts;
        held->other->adDay = day;
    }
}

// Returns the stored day and week, in that order, and throws when the role has no dailies row.
std::pair<int64_t, int64_t> RoleStore::LoadDailyStamps(int32_t roleId) {
    std::optional<RoleRecords::Daily> read;
    const RoleRecords::Daily* daily = HeldDaily(roleId);
    if (!daily && !m_Held.Find(roleId))
        daily = (read = ReadDaily(roleId)) ? &*read : nullptr;
    if (!daily)
        throw StorageError("no daily record for role " + std::to_string(roleId));
    return {daily->day, daily->week};
}

// Replaces the points and both stamps together; a call in which all four equal the held values
// writes nothing.
void RoleStore::SetDaily(int32_t roleId, const DailyData& daily, int64_t day, int64_t week) {
    if (const RoleRecords* held = m_Held.Find(roleId); held && held->daily) {
        const RoleRecords::Daily& kept = *held->daily;
        if (kept.points.num_day == daily.num_day && kept.points.num_week == daily.num_week &&
            kept.day == day && kept.week == week)
            return;
    }
    m_Db.Prepare("UPDATE dailies SET num_day = ?, num_week = ?, day = ?, week = ? WHERE role_id = ?")
        .Bind(1, daily.num_day)
        .Bind(2, daily.num_week)
        .Bind(3, day)
        .Bind(4, week)
        .Bind(5, roleId)
        .Run();
    // No row was there to update. The code below would fill the held part even so, and the role
    // would seem to have a record that the save lacks.
    if (m_Db.Changes() == 0)
        return;
    // Unlike the other setters this one fills the part even if it was not read before, because the
    // four values make up the whole record.
    if (RoleRecords* held = Changing(roleId)) {
        RoleRecords::Daily stored;
        stored.points.num_day = daily.num_day;
        stored.points.num_week = daily.num_week;
        stored.day = day;
        stored.week = week;
        held->daily = stored;
    }
}

// Brings the rows from stored to missions. stored has to be what the save holds now, since rows
// are chosen by comparing the two lists and not by looking at the table.
void RoleStore::UpdateMissions(int32_t roleId, const std::vector<MissionItemData>& stored,
                               const std::vector<MissionItemData>& missions) {
    RoleRecords* held = Changing(roleId);
    try {
        WriteMissions(roleId, stored, missions);
    } catch (...) {
        // The statements before the failed one may stay: read the missions again.
        m_Held.Forget(roleId);
        throw;
    }
    // Without a held record the rows are all there is to change.
    if (!held)
        return;
    std::vector<MissionItemData> kept;
    kept.reserve(missions.size());
    for (const MissionItemData& mission : missions)
        kept.push_back(StoredMission(mission));
    // The caller's list may be in another order, while the held one has to be in the order
    // ReadMissions gives.
    std::ranges::sort(kept, {}, &MissionItemData::id);
    held->missions = std::move(kept);
}

// Both lists are walked in id order side by side: a mission only in the old list goes, one only in
// the new is added, one in both is written when it differs.
void RoleStore::WriteMissions(int32_t roleId, const std::vector<MissionItemData>& stored,
                              const std::vector<MissionItemData>& missions) {
    // From ids 1, 2, 4 to ids 2, 3 the walk deletes 1, compares 2, inserts 3 before reaching 4,
    // and then deletes 4.
    const std::vector<const MissionItemData*> before = ById(stored);
    const std::vector<const MissionItemData*> after = ById(missions);
    size_t old = 0;
    size_t now = 0;
    while (old < before.size() || now < after.size()) {
        // The end of the new list is tested first, which keeps after[now] within range; what is
        // left of the old list is then deleted one by one.
        if (now == after.size() || (old < before.size() && before[old]->id < after[now]->id)) {
            m_Db.Prepare("DELETE FROM missions WHERE role_id = ? AND mission_id = ?")
                .Bind(1, roleId)
                .Bind(2, before[old++]->id)
                .Run();
            continue;
        }
        const MissionItemData& mission = *after[now++];
        // The mission is new if the old list has ended or its next id is higher. old is not
        // advanced, so that old mission is still compared with the next new one.
        if (old == before.size() || mission.id < before[old]->id) {
            m_Db.Prepare("INSERT INTO missions (role_id, mission_id, mission_type, num, state) VALUES (?, ?, "
                         "?, ?, ?)")
                .Bind(1, roleId)
                .Bind(2, mission.id)
                .Bind(3, mission.mission_type)
                .Bind(4, mission.num)
                .Bind(5, mission.state)
                .Run();
            continue;
        }
        // Neither id is the lower one, so both entries are the same mission and both lists move
        // on.
        const MissionItemData& kept = *before[old++];
        if (kept.mission_type != mission.mission_type || kept.num != mission.num ||
            kept.state != mission.state)
            m_Db.Prepare("UPDATE missions SET mission_type = ?, num = ?, state = ? WHERE role_id = ? AND "
                         "mission_id = ?")
                .Bind(1, mission.mission_type)
                .Bind(2, mission.num)
                .Bind(3, mission.state)
                .Bind(4, roleId)
                .Bind(5, mission.id)
                .Run();
    }
}

// Reads the guide step from the others record and throws when the role has no such row.
int32_t RoleStore::LoadGuide(int32_t roleId) {
    std::optional<RoleRecords::Other> read;
    const RoleRecords::Other* other = HeldOther(roleId);
    if (!other && !m_Held.Find(roleId))
        other = (read = ReadOther(roleId)) ? &*read : nullptr;
    if (!other)
        throw StorageError("no other record for role " + std::to_string(roleId));
    return other->guide;
}

// Writes even when the step is unchanged; the held record is adjusted only if it was read.
void RoleStore::SetGuide(int32_t roleId, int32_t step) {
    m_Db.Prepare("UPDATE others SET id_guide = ? WHERE role_id = ?").Bind(1, step).Bind(2, roleId).Run();
    if (RoleRecords* held = Changing(roleId); held && held->other)
        held->other->guide = step;
}

// Replaces the whole text, so the caller passes the complete list of blocks and not an addition.
void RoleStore::SetNpcBlocks(int32_t roleId, const std::string& blocks) {
    m_Db.Prepare("UPDATE roles SET npc_blocks = ? WHERE id = ?").Bind(1, blocks).Bind(2, roleId).Run();
    if (RoleRecords* held = Changing(roleId); held && held->info)
        held->info->listNpcBlockId = blocks;
}

// Replaces the box text alone; SaveArena writes the same column, so an ArenaData loaded before
// this call would put the old text back.
void RoleStore::SetArenaBoxes(int32_t roleId, const std::string& unlockBoxInfo) {
    m_Db.Prepare("UPDATE arenas SET unlock_box_info = ? WHERE role_id = ?")
        .Bind(1, unlockBoxInfo)
        .Bind(2, roleId)
        .Run();
    if (RoleRecords* held = Changing(roleId); held && held->arena)
        held->arena->unlockBoxInfo = unlockBoxInfo;
}

// Lists the other roles that have a team set. It asks the save because most roles need not be
// held; changes not yet committed are seen too, as they run on the same connection.
std::vector<RoleStore::ArenaEntry> RoleStore::LoadArenaTeams(int32_t exceptRoleId) {
    Statement row =
        m_Db.Prepare("SELECT r.id, r.name, a.score, a.team FROM arenas a JOIN roles r ON r.id = a.role_id "
                     "WHERE a.team != '' AND r.id != ? ORDER BY r.id");
    row.Bind(1, exceptRoleId);
    std::vector<ArenaEntry> entries;
    while (row.Step())
        entries.push_back({Int32(row, 0), row.Text(1), Int32(row, 2), row.Text(3)});
    return entries;
}

// Orders by score from the highest, and equal scores by the lower id, so the order is stable:
// scores 50, 50 and 70 of roles 9, 4 and 2 give 2, 4, 9. A role without an arena row is left out.
std::vector<RoleStore::RankRow> RoleStore::LoadRanking() {
    Statement row = m_Db.Prepare("SELECT r.id, r.level, r.id_icon, r.name, a.score FROM arenas a "
                                 "JOIN roles r ON r.id = a.role_id ORDER BY a.score DESC, r.id");
    std::vector<RankRow> rows;
    while (row.Step())
        rows.push_back({Int32(row, 0), Int32(row, 1), Int32(row, 2), row.Text(3), Int32(row, 4)});
    return rows;
}

// Compares id_monster, the kind of monster, and not the id of a single one. For a role that is not
// held, one matching row is enough and no list is built.
bool RoleStore::OwnsSpecies(int32_t roleId, int32_t species) {
    if (const std::vector<MonsterData>* held = HeldMonsters(roleId))
        return std::ranges::find(*held, species, &MonsterData::id_monster) != held->end();
    Statement query = m_Db.Prepare("SELECT 1 FROM monsters WHERE role_id = ? AND id_monster = ?");
    query.Bind(1, roleId).Bind(2, species);
    return query.Step();
}

// Skips the write only if the held info proves the icon unchanged; if the info was not read, the
// row is written without reading it first.
void RoleStore::SetIcon(int32_t roleId, int32_t icon) {
    if (const RoleRecords* held = m_Held.Find(roleId); held && held->info && held->info->id_icon == icon)
        return;
    m_Db.Prepare("UPDATE roles SET id_icon = ? WHERE id = ?").Bind(1, icon).Bind(2, roleId).Run();
    if (RoleRecords* held = Changing(roleId); held && held->info)
        held->info->id_icon = icon;
}

// Writes the position alone, so the other fields need not be loaded. A repeated position of a held
// role costs no statement once its info has been read.
void RoleStore::SetPosition(int32_t roleId, const std::string& position) {
    if (const RoleRecords* held = m_Held.Find(roleId); held && held->info && held->info->pos == position)
        return;
    m_Db.Prepare("UPDATE roles SET pos = ? WHERE id = ?").Bind(1, position).Bind(2, roleId).Run();
    if (RoleRecords* held = Changing(roleId); held && held->info)
        held->info->pos = position;
}

// Works like SetPosition for id_transmit; the position is not touched, so a caller that moves the
// role as well has to set both.
void RoleStore::SetTransmit(int32_t roleId, int32_t transmitId) {
    if (const RoleRecords* held = m_Held.Find(roleId);
        held && held->info && held->info->id_transmit == transmitId)
        return;
    m_Db.Prepare("UPDATE roles SET id_transmit = ? WHERE id = ?").Bind(1, transmitId).Bind(2, roleId).Run();
    if (RoleRecords* held = Changing(roleId); held && held->info)
        held->info->id_transmit = transmitId;
}

} // namespace server
