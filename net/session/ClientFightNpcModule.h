#pragma once

#include "base/TSingleton.h"
#include "state/Define.h"

#include <cstdint>
#include <vector>

class FightMonsterInfo;
struct BeginFightNpc_S2C;
struct BeginFightArena_S2C;
struct BeginFightMonster_S2C;
struct BeginFightPlot_S2C;
struct ChooseFinish_S2C;
struct RoundInfo_S2C;
struct RoundFinish_S2C;
struct ChooseFMFinish_S2C;
struct SwitchInfo_S2C;
struct SwitchFinish_S2C;
struct CurFMInfo_S2C;
struct FightFinish_S2C;
struct FightCatchMonster_S2C;
struct ConnectAgain_S2C;

// The battle's messages. It keeps no state: each reply becomes an event; the world's controller
// listens to the four starts, the battle's controller to the rest.
class ClientFightNpcModule : public TSingleton<ClientFightNpcModule> {
public:
    // ConnectAgain_C2S types: after a login, after a long absence during an arena battle.
    static constexpr int32_t kConnectAfterLogin = 1;
    static constexpr int32_t kConnectAfterAbsence = 2;

    void Initialize();

    void BeginFightNpc_C2S(int32_t id_npc);
    void BeginFightMonster_C2S(int32_t id_info, int32_t id_monster, int32_t id_level);
    void BeginFightPlot_C2S(int32_t id_info, int32_t plotType, int32_t id_level);
    // The choices of the monsters on the field that are Team_1, in list order. The battle screens
    // hand the entries their models show.
    void ChooseFinish_C2S(int32_t id_fight, int32_t id_info,
                          const std::vector<const FightMonsterInfo*>& list);
    void RoundFinish_C2S(int32_t id_fight, int32_t id_info);
    // A replacement for each fallen monster of ourTeam in the list; sent even when none has fallen.
    void ChooseFMFinish_C2S(int32_t id_fight, int32_t id_info, Team ourTeam,
                            const std::vector<const FightMonsterInfo*>& list);
    void SwitchFinish_C2S(int32_t id_fight, int32_t id_info);
    void ConnectAgain_C2S(int32_t id_fight, int32_t type);

    void OnBeginFightNpc_S2C(const BeginFightNpc_S2C& reply);
    void OnBeginFightArena_S2C(const BeginFightArena_S2C& reply);
    void OnBeginFightMonster_S2C(const BeginFightMonster_S2C& reply);
    void OnBeginFightPlot_S2C(const BeginFightPlot_S2C& reply);
    void OnChooseFinish_S2C(const ChooseFinish_S2C& reply);
    void OnRoundInfo_S2C(const RoundInfo_S2C& reply);
    void OnRoundFinish_S2C(const RoundFinish_S2C& reply);
    void OnChooseFMFinish_S2C(const ChooseFMFinish_S2C& reply);
    void OnSwitchInfo_S2C(const SwitchInfo_S2C& reply);
    void OnSwitchFinish_S2C(const SwitchFinish_S2C& reply);
    void OnCurFMInfo_S2C(const CurFMInfo_S2C& reply);
    void OnFightFinish_S2C(const FightFinish_S2C& reply);
    void OnFightCatchMonster_S2C(const FightCatchMonster_S2C& reply);
    void OnConnectAgain_S2C(const ConnectAgain_S2C& reply);
};
