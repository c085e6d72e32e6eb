#pragma once

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

class Database;

struct ItemStack {
    int32_t id = 0;
    int32_t num = 0;
    std::string content;
};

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
class RoleStore {
public:
    // Reward box slots of a new role's arena.
    static constexpr int32_t kArenaBoxSlots = 4;

    explicit RoleStore(Database& db) : m_Db(db) {}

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
    void UpdateMonster(const MonsterData& monster);
    void DeleteMonster(int32_t roleId, int32_t monsterId);
    void ReplaceItems(int32_t roleId, const std::vector<ItemStack>& items);
    void SetMoney(int32_t roleId, int32_t gold, int32_t diamond, int32_t roleExp, int32_t arenaCoins);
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
    void InsertItem(int32_t roleId, const ItemStack& item);

    Database& m_Db;
};

} // namespace server
