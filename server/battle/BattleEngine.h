#pragma once

#include "server/battle/BattleMessage.h"
#include "server/battle/BattleRandom.h"
#include "server/battle/BattleResult.h"
#include "server/battle/BattleRoster.h"
#include "server/battle/BattleSetup.h"

#include "state/Define.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class JsonModule;
class MonsterInfo;
struct RoundOutcome;

// One battle on the server: the picture of both sides, the rules of every round and replacement, and
// the end. Each call takes one message of a role (the session's logged-in role, never a field of the
// message) and returns what to send, in order. Roles the server plays choose inside the engine.
class BattleEngine {
public:
    BattleEngine(const JsonModule& tables, BattleSetup setup);

    // The start reply of the battle's kind; a setup that cannot fight is refused with code 0.
    BattleReply Begin();
    BattleReply ChooseFinish(int32_t id_info, const ChooseFinish_C2S& message);
    BattleReply RoundFinish(int32_t id_info, const RoundFinish_C2S& message);
    BattleReply ChooseFMFinish(int32_t id_info, const ChooseFMFinish_C2S& message);
    BattleReply SwitchFinish(int32_t id_info, const SwitchFinish_C2S& message);
    // The picture to resume from, moved on to the next choosing phase if the role was between two.
    BattleReply ConnectAgain(int32_t id_info, const ConnectAgain_C2S& message);

    int32_t Id() const { return m_Setup.id_fight; }
    const BattleSetup& Setup() const { return m_Setup; }
    FightState State() const { return m_State; }
    int32_t CurRound() const { return m_CurRound; }
    bool IsFinished() const { return m_State == FightState::Finish; }
    // Filled once the battle has finished.
    const BattleResult& Result() const { return m_Result; }
    FightData GetFightData() const;
    FightData GetFightData(FightState shownState) const;
    // Item id → count the player has used so far; empty for a role not playing here.
    std::map<int32_t, int32_t> ItemsUsedBy(int32_t id_info) const;

private:
    BattleRole* PlayerOf(int32_t id_info, int32_t id_fight);
    void SendStart(BattleReply& reply, int32_t side, const BattleRoleSetup& role, bool ready,
                   const FightData& picture);
    void ResolveRound(BattleReply& reply);
    void ResolveReplacements(BattleReply& reply);
    void EnterChoose();
    void EnterChooseSwitch();
    bool NeedsReplacement();
    bool AllPlayersChosen() const;
    void ResetPhase();
    void NoteFought();
    // The players whose playback must end before the battle moves on.
    void AwaitPlayback();
    // Into the choosing or replacement phase that follows a played round or replacement.
    void MoveOnFromPlayback();
    // The side that won, or -1 after an escape.
    int32_t WinnerOf(const RoundOutcome& outcome) const;
    std::vector<const MonsterInfo*> DefeatedBy(int32_t winner, const RoundOutcome& outcome) const;
    void Finish(const RoundOutcome& outcome, BattleReply& reply);
    void SendCaught(const RoundOutcome& outcome, BattleReply& reply);
    void Refuse(int32_t id_info, ProtoDefine id, const std::string& why);
    template <class Record> void Send(BattleReply& reply, int32_t id_info, Record record);
    template <class Record> void SendToPlayers(BattleReply& reply, Record record);

    const JsonModule& m_Tables;
    BattleSetup m_Setup;
    BattleRoster m_Roster;
    BattleRandom m_Random;
    FightState m_State = FightState::Ready;
    FightState m_NextState = FightState::Choose;
    int32_t m_CurRound = 1;
    std::set<int32_t> m_Fought;
    // The players whose playback of the last round or replacement has not ended yet.
    std::set<int32_t> m_Playing;
    BattleResult m_Result;
};
