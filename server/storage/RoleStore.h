#pragma once

#include "net/proto/ProtoRecords.h"
#include "server/storage/HeldRoles.h"
#include "server/storage/ItemStack.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

class Database;

struct NewRole {
    int32_t id = 0; // the account's id
    std::string name;
    std::string position;
    int32_t transmitId = 1;
    int32_t icon = 0;
    int32_t gold = 0;
    int32_t diamond = 0;
    int32_t monsterCapacity = 30;
    int32_t itemCapacity = 20;
    std::vector<MonsterData> monsters;
    std::vector<ItemStack> items;
};

enum class CreateRoleResult { Created, NameTaken, AlreadyHasRole };

// Roles and everything a role owns. Each changing call is one transaction.
// The records of a held role are kept in memory: read from the save once, then written through to
// it, each write changing only what differs. A change that is rolled back makes the store forget
// the role's records, which are then read again from the save.
class RoleStore {
public:
    // Reward box slots of a new role's arena.
    static constexpr int32_t kArenaBoxSlots = 4;

    explicit RoleStore(Database& db) : m_Db(db) {}

    // A role comes into play (its login) and leaves it (the end of its session).
    void Hold(int32_t roleId) { m_Held.Hold(roleId); }
    void Release(int32_t roleId) { m_Held.Release(roleId); }

    CreateRoleResult Create(const NewRole& role);
    bool Exists(int32_t roleId);

    std::optional<InfoData> LoadInfo(int32_t roleId);
    std::vector<MonsterData> LoadMonsters(int32_t roleId);
    // The bag as item list text: "id_num|id_num_content|..."
    std::string LoadItems(int32_t roleId);
    // The bag text of the stacks: "id_num[_content]" joined by '|'.
    static std::string ItemsText(const std::vector<ItemStack>& items);
    std::optional<ArenaData> LoadArena(int32_t roleId);
    // "id|id_info|id_guide|adCount_adCount..."
    std::optional<std::string> LoadOtherData(int32_t roleId);
    std::optional<DailyData> LoadDaily(int32_t roleId);
    std::vector<MissionItemData> LoadMissions(int32_t roleId);

    std::optional<MonsterData> LoadMonster(int32_t roleId, int32_t monsterId);
    std::vector<ItemStack> LoadItemStacks(int32_t roleId);

    // These do not open a transaction of their own: the caller's change is one.
    int32_t AddMonster(int32_t roleId, const MonsterData& monster);
    // Adds a monster under the id it already carries (one handed out before its battle ended).
    void AddMonsterAs(int32_t roleId, const MonsterData& monster);
    void UpdateMonster(const MonsterData& monster);
    void DeleteMonster(int32_t roleId, int32_t monsterId);
    void ReplaceItems(int32_t roleId, const std::vector<ItemStack>& items);
    void SetMoney(int32_t roleId, int32_t gold, int32_t diamond, int32_t roleExp, int32_t arenaCoins);
    // The role's changing fields (transmit point, position, level, experience, icon, gold, diamonds,
    // NPC blocks) in one statement; nothing when they equal the held copy.
    void SaveInfo(const InfoData& info);
    // The arena record's score, best score, coins, team and box unlock, likewise.
    void SaveArena(const ArenaData& arena);
    void SetArenaTeam(int32_t roleId, const std::string& team);
    void SetArenaBoxes(int32_t roleId, const std::string& unlockBoxInfo);
    // Every role with an arena team but the given one: id, name, score, team text.
    struct ArenaEntry {
        int32_t roleId = 0;
        std::string name;
        int32_t score = 0;
        std::string team;
    };
    std::vector<ArenaEntry> LoadArenaTeams(int32_t exceptRoleId);
    // Ranking rows by score (highest first, then the older role): id, level, icon, name, score.
    struct RankRow {
        int32_t roleId = 0;
        int32_t level = 0;
        int32_t icon = 0;
        std::string name;
        int32_t score = 0;
    };
    std::vector<RankRow> LoadRanking();
    // The advertisement counters ("n_n..." by advertisement type) and the day they were counted on.
    std::pair<std::string, int64_t> LoadAdCounts(int32_t roleId);
    void SetAdCounts(int32_t roleId, const std::string& counts, int64_t day);

    // The day and week the daily record was counted in.
    std::pair<int64_t, int64_t> LoadDailyStamps(int32_t roleId);
    void SetDaily(int32_t roleId, const DailyData& daily, int64_t day, int64_t week);
    // Writes the rows that differ between the missions as loaded and as they are now.
    void UpdateMissions(int32_t roleId, const std::vector<MissionItemData>& stored,
                        const std::vector<MissionItemData>& missions);
    int32_t LoadGuide(int32_t roleId);
    void SetGuide(int32_t roleId, int32_t step);
    void SetNpcBlocks(int32_t roleId, const std::string& blocks);

    bool OwnsSpecies(int32_t roleId, int32_t species);
    void SetIcon(int32_t roleId, int32_t icon);
    void SetPosition(int32_t roleId, const std::string& position);
    void SetTransmit(int32_t roleId, int32_t transmitId);

private:
    void InsertMonster(int32_t roleId, const MonsterData& monster);
    void KeepAdded(int32_t roleId, const MonsterData& monster, int32_t id);
    int64_t InsertItem(int32_t roleId, const ItemStack& item);
    // What is held of the role no longer holds: read it again at next use.
    void Reread(int32_t roleId);
    // The held role's records, with the role forgotten again if the change in progress is undone.
    RoleRecords* Changing(int32_t roleId);
    std::optional<InfoData> ReadInfo(int32_t roleId);
    std::vector<MonsterData> ReadMonsters(int32_t roleId);
    std::vector<ItemStack> ReadItemStacks(int32_t roleId, std::vector<int64_t>* rows);
    std::optional<ArenaData> ReadArena(int32_t roleId);
    std::optional<RoleRecords::Other> ReadOther(int32_t roleId);
    std::optional<RoleRecords::Daily> ReadDaily(int32_t roleId);
    std::vector<MissionItemData> ReadMissions(int32_t roleId);
    // The held role's parts, read if not yet; nothing when the role is not held or has no such record.
    const std::vector<MonsterData>* HeldMonsters(int32_t roleId);
    RoleRecords* HeldItems(int32_t roleId);
    const RoleRecords::Other* HeldOther(int32_t roleId);
    const RoleRecords::Daily* HeldDaily(int32_t roleId);
    // Writes the held bag's new stacks by difference: kept stacks stay, changed counts are updated.
    void WriteItemsByDifference(int32_t roleId, RoleRecords& held, const std::vector<ItemStack>& items);
    void WriteMissions(int32_t roleId, const std::vector<MissionItemData>& stored,
                       const std::vector<MissionItemData>& missions);

    Database& m_Db;
    HeldRoles m_Held;
};

} // namespace server
