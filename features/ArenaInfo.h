#pragma once

#include "features/ArenaBoxInfo.h"
#include "state/FightMonsterInfo.h"
#include "state/ItemInfo.h"
#include "state/MonsterInfo.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RoleInfo;
struct ArenaNpcInfoJsonItem;

// The role's arena state as the server last sent it, with the arena rules that need no server.
// The team string holds "monsterId_position" entries joined by '|'; listFMInfo links the owned
// monsters it names, so it is rebuilt whenever the collection is.
class ArenaInfo {
public:
    using MonsterList = std::vector<std::unique_ptr<MonsterInfo>>;

    static constexpr int32_t kMaxMatchSeconds = 60;
    // Codes of UpdateAndCheckMatch.
    static constexpr int32_t kMatchWaiting = 0;
    static constexpr int32_t kMatchTimeOut = 1;
    static constexpr int32_t kMatchActor = 2;

    int32_t id = 0;
    int32_t id_info = 0;
    int32_t score = 0;
    int32_t score_max = 0;
    int32_t money = 0;
    std::string listMonster;
    int32_t curBoxIndex = 0;
    int32_t boxCount = 0;
    std::string unlockBoxInfo;
    int32_t maxFightNum = 6;
    float curMatchTime = 0;
    float actorMatchTime = 0;
    std::vector<std::unique_ptr<FightMonsterInfo>> listFMInfo;

    ArenaInfo() = default;
    ArenaInfo(const ArenaInfo&) = delete;
    ArenaInfo& operator=(const ArenaInfo&) = delete;

    void Init(const ArenaData& arenaData, const MonsterList& listAllMonsterInfo);
    // Drops malformed and repeated team entries; the earliest entry of a monster or position wins.
    void CheckListMonster();
    void UpdateListFMInfo(const MonsterList& listAllMonsterInfo);
    void SetListMonster(const std::vector<std::string>& list);
    void SwitchFightMonsterPos(int32_t id_pos1, int32_t id_pos2, const MonsterList& listAllMonsterInfo);
    // Puts the monster at the position, or with -1 takes the monster there off.
    void ChangeListMonster(int32_t cid_monsterSql, int32_t cid_pos, const MonsterList& listAllMonsterInfo);
    std::vector<ArenaBoxInfo> GetListArenaBoxInfo(const std::vector<ItemInfo>& listAllItemInfo) const;

    int32_t GetArenaGradeId() const;
    // The best score follows a rise; the score never stays below 0.
    void ChangeScore(int32_t diff);
    int32_t GetRewardExpNum() const;
    int32_t GetRewardGoldNum() const;

    void StartMatch();
    int32_t UpdateAndCheckMatch(float deltaTime);

    // An arena opponent from its table row; nothing without a row.
    void InitByNpc(const ArenaNpcInfoJsonItem* json, RoleInfo* roleInfo);
    void SetUnlockBoxInfo(int64_t endTime);
    ArenaData GetArenaData() const;
    std::string GetLogInfo() const;

private:
    struct TeamEntry {
        int32_t id_monsterSql;
        int32_t id_pos;
    };

    std::vector<TeamEntry> TeamEntries() const;
    static std::vector<std::string> EntriesToStrings(const std::vector<TeamEntry>& entries);
};
