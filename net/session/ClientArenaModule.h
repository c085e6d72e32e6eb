#pragma once

#include "base/TSingleton.h"
#include "features/ArenaRankInfo.h"

#include <cstdint>
#include <string>
#include <vector>

struct ArenaMatch_S2C;
struct FinishArenaBox_S2C;
struct GetArenaData_S2C;
struct GetRankInfo_S2C;
struct MatchNpc_S2C;
struct OpenArenaBox_S2C;
struct SortArenaFightMonsterTeam_S2C;
struct UnlockArenaBox_S2C;
struct UpOrDownArenaFightMonster_S2C;

// The arena's messages: the arena record, team editing, matching, boxes and the ranking.
// Apart from the arena record and the ranking, replies are only logged: the server follows every
// change with the arena record (and, for boxes, the bag).
class ClientArenaModule : public TSingleton<ClientArenaModule> {
public:
    std::vector<ArenaRankInfo> listArenaRankInfo;
    // The role's own place in the ranking, from 0; -1 until a ranking arrives.
    int32_t num_mine = -1;

    void Initialize();

    // The server pushes the arena record unasked; nothing in the client calls this.
    void GetArenaData_C2S();
    // With id_monsterSql -1 the monster at the position is taken off.
    void UpOrDownArenaFightMonster_C2S(int32_t id_monsterSql, int32_t id_pos);
    void SortArenaFightMonsterTeam_C2S(int32_t id_pos1, int32_t id_pos2);
    // true starts matching, false cancels it.
    void ArenaMatch_C2S(bool isSure);
    // Nothing in the client calls this.
    void MatchActorOrNpc_C2S(int32_t type);
    void UnlockArenaBox_C2S(int32_t index);
    void FinishArenaBox_C2S();
    void OpenArenaBox_C2S(int32_t index);
    void GetRankInfo_C2S();

    void UpdateRankInfo(const std::vector<std::string>& listString, int32_t mine);
    // The row at the index, or none past the end.
    const ArenaRankInfo* GetRankInfoByIndex(int32_t index) const;

    void OnGetArenaData_S2C(const GetArenaData_S2C& reply);
    void OnUpOrDownArenaFightMonster_S2C(const UpOrDownArenaFightMonster_S2C& reply);
    void OnSortArenaFightMonsterTeam_S2C(const SortArenaFightMonsterTeam_S2C& reply);
    void OnArenaMatch_S2C(const ArenaMatch_S2C& reply);
    void OnMatchNpc_S2C(const MatchNpc_S2C& reply);
    void OnUnlockArenaBox_S2C(const UnlockArenaBox_S2C& reply);
    void OnFinishArenaBox_S2C(const FinishArenaBox_S2C& reply);
    void OnOpenArenaBox_S2C(const OpenArenaBox_S2C& reply);
    void OnGetRankInfo_S2C(const GetRankInfo_S2C& reply);
};
