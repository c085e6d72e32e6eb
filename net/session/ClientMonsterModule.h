#pragma once

#include "base/TSingleton.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/LocalRefusal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct AddMonster_S2C;
struct DecomposeMonster_S2C;
class FightMonsterInfo;
struct GetListUserMonster_S2C;
class MonsterInfo;
struct MonsterRefreshAttr_S2C;
struct MonsterStarUp_S2C;
struct ReleaseMonster_S2C;
struct RestoreAllMonster_S2C;
class RoleInfo;
struct SendAnyMonsterData_S2C;
struct SortFightMonsterTeam_S2C;
struct UpOrDownFightMonster_S2C;

// A material slot of a star promotion: its place in the star row's list, the species and stars it
// takes, how many monsters it needs and the collection ids chosen so far.
struct StarMaterialSlot {
    int32_t index = 0;
    int32_t id_monster = 0;
    int32_t star_level = 0;
    int32_t num = 0;
    std::vector<int32_t> listUseMonsterId;

    bool IsFull() const { return static_cast<int32_t>(listUseMonsterId.size()) >= num; }
};

// The monster collection's requests and replies. The team, promotion, decomposition and release
// actions check locally what the client can know before anything is sent; their checks are
// separate so the screens can show the same refusals.
class ClientMonsterModule : public TSingleton<ClientMonsterModule> {
public:
    using ArenaTeam = std::vector<std::unique_ptr<FightMonsterInfo>>;

    static constexpr int32_t kMaxStar = 15;
    static constexpr int32_t kDecomposeQuestionText = 80104;
    static constexpr int32_t kReleaseQuestionText = 80105;

    // The monster whose release waits for the player's confirmation.
    int32_t curReleateId = -1;

    void Initialize();

    // The client never calls these two: the server sends new monsters and the collection unasked.
    void AddMonster_C2S(const MonsterData& monsterData);
    void GetListMonsterInfo_C2S();
    void UpOrDownFightMonster_C2S(int32_t id_info, int32_t id_monsterSql, bool isUp);
    void SortFightMonsterTeam_C2S(int32_t id_pos1, int32_t id_pos2);
    // refresh_type 1 pays with diamonds, 2 follows a watched rewarded video.
    void MonsterRefreshAttr_C2S(int32_t id_monsterSql, int32_t refresh_type);
    void ReleaseMonster_C2S(int32_t id_monsterSql);
    void RestoreAllMonster_C2S();
    void MonsterStarUp_C2S(int32_t id_monsterSql, const std::vector<int32_t>& listId);
    void DecomposeMonster_C2S(int32_t id_monsterSql);

    // The role's arena team while the role has an arena state, else none.
    static const ArenaTeam* CurrentArenaTeam();

    // The empty material slots the monster's star row asks for, in the row's order.
    static std::vector<StarMaterialSlot> GetStarMaterialSlots(const MonsterInfo& monster);
    // The monsters that may fill the slot: of its species and exact stars, in neither team, and not
    // the promoted monster itself.
    static std::vector<const MonsterInfo*> GetStarMaterialCandidates(const RoleInfo& role,
                                                                     const ArenaTeam* arenaTeam,
                                                                     const MonsterInfo& promoted,
                                                                     const StarMaterialSlot& slot);

    static std::optional<LocalRefusal> CheckPutUp(const RoleInfo& role, const MonsterInfo& monster);
    static std::optional<LocalRefusal> CheckTakeDown(const RoleInfo& role, const MonsterInfo& monster);
    static std::optional<LocalRefusal> CheckStarUp(const RoleInfo& role, const MonsterInfo& monster,
                                                   const std::vector<StarMaterialSlot>& slots);
    static std::optional<LocalRefusal> CheckDecompose(const RoleInfo& role, const ArenaTeam* arenaTeam,
                                                      int32_t id_monsterSql);
    static std::optional<LocalRefusal> CheckRelease(const RoleInfo& role, const ArenaTeam* arenaTeam,
                                                    int32_t id_monsterSql);

    // The monster panel's actions: each refuses with its tip, or sends. True when sent.
    bool PutUpFightMonster(const MonsterInfo& monster);
    bool TakeDownFightMonster(const MonsterInfo& monster);
    bool StarUpMonster(const MonsterInfo& monster, const std::vector<StarMaterialSlot>& slots);
    // Refuses with its tip, or asks for confirmation and sends on confirm.
    void ClickDecompose(int32_t id_monsterSql);
    // Keeps the monster and asks for confirmation; confirming runs ReleaseMonster.
    void ClickRelease(int32_t id_monsterSql);
    void ReleaseMonster();

    void OnAddMonster_S2C(const AddMonster_S2C& reply);
    // Replaces the role's collection and rebuilds its team.
    void OnGetListUserMonster_S2C(const GetListUserMonster_S2C& reply);
    void OnSendAnyMonsterData_S2C(const SendAnyMonsterData_S2C& reply);
    void OnUpOrDownFightMonster_S2C(const UpOrDownFightMonster_S2C& reply);
    void OnSortFightMonsterTeam_S2C(const SortFightMonsterTeam_S2C& reply);
    void OnMonsterRefreshAttr_S2C(const MonsterRefreshAttr_S2C& reply);
    void OnReleaseMonster_S2C(const ReleaseMonster_S2C& reply);
    void OnRestoreAllMonster_S2C(const RestoreAllMonster_S2C& reply);
    void OnMonsterStarUp_S2C(const MonsterStarUp_S2C& reply);
    void OnDecomposeMonster_S2C(const DecomposeMonster_S2C& reply);

    // The level-up event of an update list, judged by its first monster the collection knows:
    // [collection id, old level, new level], or empty.
    static std::vector<int32_t> LevelUpOf(const RoleInfo& role, const std::vector<MonsterData>& list);
};
