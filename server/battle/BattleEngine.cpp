/*
 * Runs one battle as a state machine driven by the players' messages, each answered with the
 * records to send. Begin builds the roster and opens the choosing; when the last role has chosen,
 * the round is resolved at once and sent out for playback. The first player to report the end of
 * playback moves the battle on, to replacing fallen monsters or to the next round's choosing.
 * Server-controlled roles choose as soon as a choosing state is entered, so the battle waits only
 * for players. A decided round ends the battle and fills the result.
 */
#include "server/battle/BattleEngine.h"

#include "battle/BattleRecord.h"
#include "server/battle/BattleChoiceRules.h"
#include "server/battle/BattleOpponent.h"
#include "server/battle/BattleRewards.h"
#include "server/battle/BattleRound.h"

#include "base/Log.h"
#include "net/proto/ErrorCodeDefine.h"
#include "state/Common.h"
#include "state/MonsterInfo.h"

namespace {

constexpr int32_t kSuccess = static_cast<int32_t>(ErrorCodeDefine::Code_Success);
constexpr int32_t kError = static_cast<int32_t>(ErrorCodeDefine::Code_Error);

template <class Reply> Reply WithCode(int32_t code) {
    Reply reply;
    reply.code = code;
    return reply;
}

// Room at once for the most an answer sends: a choice's answer, the round, the finish and a catch.
BattleReply EmptyReply() {
    BattleReply reply;
    reply.reserve(4);
    return reply;
}

std::vector<FightMonsterData> MonstersOf(const FightTeamData& team) {
    std::vector<FightMonsterData> list;
    for (const FightRoleData& role : team.listFRData)
        list.insert(list.end(), role.listFMData.begin(), role.listFMData.end());
    return list;
}

} // namespace

// The seed is read from m_Setup because the parameter has been moved from by then. Members are
// built in order of declaration, so m_Setup must be declared before m_Random.
BattleEngine::BattleEngine(const JsonModule& tables, BattleSetup setup)
    : m_Tables(tables), m_Setup(std::move(setup)), m_Roster(tables), m_Random(m_Setup.seed) {}

template <class Record> void BattleEngine::Send(BattleReply& reply, int32_t id_info, Record record) {
    reply.push_back({id_info, Record::Id, std::make_unique<Record>(std::move(record))});
}

// Copies for all players but the last, which takes the record itself: a picture is a dozen texts.
template <class Record> void BattleEngine::SendToPlayers(BattleReply& reply, Record record) {
    // The last player must be known before sending starts, as moving the record leaves nothing to
    // copy for anyone after it. With players A and B, A gets a copy and B the original.
    const BattleRole* last = nullptr;
    for (const auto& side : m_Roster.Sides()) {
        for (const BattleRole& role : side) {
            if (!role.isServerControlled)
                last = &role;
        }
    }
    for (const auto& side : m_Roster.Sides()) {
        for (const BattleRole& role : side) {
            if (role.isServerControlled)
                continue;
            if (&role == last)
                return Send(reply, role.id_info, std::move(record));
            Send(reply, role.id_info, record);
        }
    }
}

void BattleEngine::Refuse(int32_t id_info, ProtoDefine id, const std::string& why) {
    Log::Info("battle " + std::to_string(Id()) + ", role " + std::to_string(id_info) + ": message " +
              std::to_string(static_cast<int32_t>(id)) + " refused: " + why);
}

FightData BattleEngine::GetFightData() const {
    return GetFightData(m_State);
}

// Lets a picture show a state the battle has not entered yet: ResolveRound shows Fighting while
// m_State is still Choose.
FightData BattleEngine::GetFightData(FightState shownState) const {
    return m_Roster.GetFightData(Id(), m_Setup.fightType, shownState, m_CurRound);
}

BattleRole* BattleEngine::PlayerOf(int32_t id_info, int32_t id_fight) {
    // A message naming another battle is treated like one from an unknown role: the result is null
    // and the callers refuse it.
    return id_fight == Id() ? m_Roster.FindRole(id_info) : nullptr;
}

std::map<int32_t, int32_t> BattleEngine::ItemsUsedBy(int32_t id_info) const {
    const BattleRole* role = m_Roster.FindRole(id_info);
    return role != nullptr ? role->usedItems : std::map<int32_t, int32_t>{};
}

BattleReply BattleEngine::Begin() {
    BattleReply reply = EmptyReply();
    // If the roster cannot be built, the battle is finished from the start, and the players learn
    // it from the error code.
    const bool ready = m_Roster.Build(m_Setup, m_Setup.fightType != FightType::WildMonster);
    m_State = ready ? FightState::Choose : FightState::Finish;
    if (ready) {
        NoteFought();
        EnterChoose();
    }
    const FightData picture = GetFightData();
    for (int32_t side = 0; side < 2; ++side) {
        // Goes through the setup rather than the roster, so players are answered after a failed
        // build too.
        for (const BattleRoleSetup& role : m_Setup.sides[side]) {
            if (!role.isServerControlled)
                SendStart(reply, side, role, ready, picture);
        }
    }
    return reply;
}

// The fight type decides how much the message tells. A wild battle sends the whole picture, but
// only when ready; npc and arena battles send the enemy's monsters; a plot level sends just the
// ids. Team and names are given from the receiving role's point of view.
void BattleEngine::SendStart(BattleReply& reply, int32_t side, const BattleRoleSetup& role, bool ready,
                             const FightData& picture) {
    const int32_t code = ready ? kSuccess : kError;
    const auto& enemySide = m_Setup.sides[BattleRoster::OtherSide(side)];
    const std::vector<FightMonsterData> enemies =
        MonstersOf(picture.listTeamData.at(BattleRoster::OtherSide(side)));
    switch (m_Setup.fightType) {
    case FightType::WildMonster: {
        auto start = WithCode<BeginFightMonster_S2C>(code);
        if (ready)
            start.fightData = picture;
        return Send(reply, role.id_info, std::move(start));
    }
    case FightType::NpcBlock: {
        auto start = WithCode<BeginFightNpc_S2C>(code);
        start.id_fight = Id();
        start.id_fightType = static_cast<int32_t>(FightType::NpcBlock);
        start.id_team = side;
        start.listFMata = enemies;
        return Send(reply, role.id_info, std::move(start));
    }
    case FightType::Arena: {
        auto start = WithCode<BeginFightArena_S2C>(code);
        start.id_fight = Id();
        start.id_team = side;
        start.name_mine = role.userName;
        start.name_enemy = enemySide.empty() ? "" : enemySide.front().userName;
        start.listFMata = enemies;
        return Send(reply, role.id_info, std::move(start));
    }
    case FightType::PlotLevel: {
        auto start = WithCode<BeginFightPlot_S2C>(code);
        start.id_fight = Id();
        start.id_team = side;
        return Send(reply, role.id_info, std::move(start));
    }
    }
}

// Called at the start, after each round and after replacements. The set only grows, so a monster
// seen on the field at one of those moments still counts for the rewards after it has left.
void BattleEngine::NoteFought() {
    m_Roster.ForEachOnField(
        [this](const BattleRoster::Entry& entry) { m_Fought.insert(entry.fm->monsterInfo->id); });
}

// Makes every role owe a choice again. A choosing state must call this before the server's roles
// choose, or their new choices would be wiped.
void BattleEngine::ResetPhase() {
    for (auto& side : m_Roster.Sides()) {
        for (BattleRole& role : side) {
            role.choices.clear();
            role.hasChosen = false;
            // Most entries chose nothing: they are left as they are rather than given an empty text.
            for (auto& fm : role.info->listFightingFMInfo) {
                if (fm->curChooseId != -1 || !fm->curChooseInfo.empty())
                    fm->SetChoose(-1, "");
                fm->SetChooseSwitchId(0);
            }
        }
    }
}

void BattleEngine::EnterChoose() {
    m_State = FightState::Choose;
    ResetPhase();
    for (auto& side : m_Roster.Sides()) {
        for (BattleRole& role : side) {
            if (!role.isServerControlled)
                continue;
            role.choices = BattleOpponent::ChooseRound(m_Roster, role);
            role.hasChosen = true;
        }
    }
}

// A player without a fallen monster owes an answer here too, since its hasChosen is reset. The
// rules accept an empty list from it.
void BattleEngine::EnterChooseSwitch() {
    m_State = FightState::ChooseSwitchMonster;
    ResetPhase();
    for (auto& side : m_Roster.Sides()) {
        for (BattleRole& role : side) {
            if (!role.isServerControlled)
                continue;
            role.choices = BattleOpponent::ChooseReplacements(m_Roster, role);
            role.hasChosen = true;
        }
    }
}

bool BattleEngine::AllPlayersChosen() const {
    for (const auto& side : m_Roster.Sides()) {
        for (const BattleRole& role : side) {
            if (!role.hasChosen)
                return false;
        }
    }
    return true;
}

bool BattleEngine::NeedsReplacement() {
    // A fallen monster whose role has nobody left to send in does not call for a replacement, so
    // the battle goes straight to the next round.
    return static_cast<bool>(m_Roster.FindOnField([](const BattleRoster::Entry& entry) {
        return entry.fm->monsterInfo->IsDie() && BattleRoster::NextCanFight(*entry.role) != nullptr;
    }));
}

BattleReply BattleEngine::ChooseFinish(int32_t id_info, const ChooseFinish_C2S& message) {
    BattleReply reply = EmptyReply();
    BattleRole* role = PlayerOf(id_info, message.id_fight);
    std::string why = role == nullptr ? "not a player of this battle" : "";
    if (why.empty() && m_State != FightState::Choose)
        why = "not choosing now";
    const BattleChoiceRules rules(m_Roster, m_Setup.fightType, m_Tables);
    // Runs only while no reason for refusal has been found, so role is not null here.
    if (why.empty())
        why = rules.CheckRound(*role, message.listMCData);
    if (!why.empty()) {
        Refuse(id_info, ProtoDefine::ChooseFinish_C2S, why);
        Send(reply, id_info, WithCode<ChooseFinish_S2C>(kError));
        return reply;
    }
    // A valid list sent again while others are still choosing replaces the earlier one.
    role->choices = message.listMCData;
    role->hasChosen = true;
    for (const MonsterChooseData& choice : role->choices)
        m_Roster.FindMonster(choice.id_monsterSql)
            .fm->SetChoose(choice.id_choose, choice.info_choose.value_or(""));
    Send(reply, id_info, WithCode<ChooseFinish_S2C>(kSuccess));
    if (AllPlayersChosen())
        ResolveRound(reply);
    return reply;
}

void BattleEngine::ResolveRound(BattleReply& reply) {
    // The picture goes out as the round found it: the client plays the records over it and reaches
    // the picture of the next message without a jump.
    auto info = WithCode<RoundInfo_S2C>(kSuccess);
    info.fightData = GetFightData(FightState::Fighting);
    BattleRound round(m_Roster, m_Tables, m_Random);
    RoundOutcome outcome = round.Resolve();
    NoteFought();
    ResetPhase();
    info.listRoundData = std::move(outcome.records);
    SendToPlayers(reply, std::move(info));
    if (round.IsDecided()) {
        m_State = FightState::Finish;
        m_Playing.clear();
        Finish(outcome, reply);
        return;
    }
    m_State = FightState::Fighting;
    // The next state is settled now but entered only when a player reports the end of playback or
    // reconnects.
    m_NextState = NeedsReplacement() ? FightState::ChooseSwitchMonster : FightState::Choose;
    AwaitPlayback();
}

// m_Playing holds the players who have yet to report the end of playback, and each report takes
// one out. A second report from the same player is therefore refused.
void BattleEngine::AwaitPlayback() {
    m_Playing.clear();
    for (const auto& side : m_Roster.Sides()) {
        for (const BattleRole& role : side) {
            if (!role.isServerControlled)
                m_Playing.insert(role.id_info);
        }
    }
}

// Of several reports on one playback, only the first has an effect. With two players in round 3,
// the first raises m_CurRound to 4 and enters Choose; the second finds Choose and changes nothing.
// Replacements still belong to the round before them: the number rises only once they have been
// played.
void BattleEngine::MoveOnFromPlayback() {
    if (m_State == FightState::Fighting && m_NextState == FightState::ChooseSwitchMonster) {
        EnterChooseSwitch();
    } else if (m_State == FightState::Fighting || m_State == FightState::SwitchMonster) {
        ++m_CurRound;
        EnterChoose();
    }
}

// Gives side 0 or 1, or -1 for no winner. A catch wins at once, whatever the other side has left.
// An escape has no winner, and neither has a battle in which both sides are out.
int32_t BattleEngine::WinnerOf(const RoundOutcome& outcome) const {
    if (outcome.catcher != nullptr)
        return outcome.catcher->side;
    if (outcome.escaper != nullptr || m_Roster.IsSideOut(0) == m_Roster.IsSideOut(1))
        return -1;
    return m_Roster.IsSideOut(1) ? 0 : 1;
}

// Goes through the enemy's whole fighting list, not just the field, so monsters that fell in
// earlier rounds count. A caught monster counts although it need not have fallen.
std::vector<const MonsterInfo*> BattleEngine::DefeatedBy(int32_t winner, const RoundOutcome& outcome) const {
    std::vector<const MonsterInfo*> defeated;
    for (const BattleRole& enemy : m_Roster.Sides()[BattleRoster::OtherSide(winner)]) {
        for (const auto& fm : enemy.info->listFightingFMInfo) {
            if (fm->monsterInfo->IsDie() || fm.get() == outcome.caught)
                defeated.push_back(fm->monsterInfo);
        }
    }
    return defeated;
}

// Each player gets one result and one finish message. After an escape all of them get the type
// finish. With no escape and a winner of -1, no role's side matches, so every player loses and
// nobody is granted rewards.
void BattleEngine::Finish(const RoundOutcome& outcome, BattleReply& reply) {
    const int32_t winner = WinnerOf(outcome);
    for (auto& side : m_Roster.Sides()) {
        for (BattleRole& role : side) {
            if (role.isServerControlled)
                continue;
            // This reference is valid only until the next emplace_back, so it must not be kept
            // beyond this turn of the loop.
            BattleRoleResult& result = m_Result.roles.emplace_back();
            BattleRewards::Describe(role, result);
            if (outcome.escaper != nullptr)
                result.finishType = FinishType::finish;
            else if (role.side != winner)
                result.finishType = FinishType::Lose;
            else
                result.finishType =
                    outcome.caught != nullptr ? FinishType::catchMonster : FinishType::win_three;
            if (role.side == winner)
                BattleRewards::Grant(role, DefeatedBy(winner, outcome), m_Setup, m_Fought, m_Tables, result);
            auto finish = WithCode<FightFinish_S2C>(kSuccess);
            finish.finishType = static_cast<int32_t>(result.finishType);
            finish.exp_role = result.exp_role;
            finish.listReward = result.listReward;
            Send(reply, role.id_info, std::move(finish));
        }
    }
    if (outcome.caught != nullptr)
        SendCaught(outcome, reply);
}

// Makes a copy of the caught monster that belongs to the catcher and starts with a fresh state.
void BattleEngine::SendCaught(const RoundOutcome& outcome, BattleReply& reply) {
    MonsterData caught = outcome.caught->monsterInfo->GetMonsterData();
    caught.id_info = outcome.catcher->id_info;
    caught.state_data = MonsterStateData{};
    // The callback returns the id the monster has from now on, so it must run before the result
    // and the message take that id. Without a callback the id from the battle stays.
    caught.id = m_Setup.keepCaughtMonster ? m_Setup.keepCaughtMonster(caught) : caught.id;
    m_Result.caughtMonster = caught;
    auto message = WithCode<FightCatchMonster_S2C>(kSuccess);
    message.id_monsterSql = caught.id;
    Send(reply, outcome.catcher->id_info, std::move(message));
}

BattleReply BattleEngine::RoundFinish(int32_t id_info, const RoundFinish_C2S& message) {
    BattleReply reply = EmptyReply();
    // States other than Finish are accepted because another player's report may have moved the
    // battle on while this player was still watching.
    if (PlayerOf(id_info, message.id_fight) == nullptr || !m_Playing.contains(id_info) ||
        m_State == FightState::Finish) {
        Refuse(id_info, ProtoDefine::RoundFinish_C2S, "no round being played");
        Send(reply, id_info, WithCode<RoundFinish_S2C>(kError));
        return reply;
    }
    m_Playing.erase(id_info);
    MoveOnFromPlayback();
    auto finish = WithCode<RoundFinish_S2C>(kSuccess);
    // Read after moving on, so it names the state the player is to enter.
    finish.toFightState = static_cast<int32_t>(m_State);
    Send(reply, id_info, std::move(finish));
    return reply;
}

BattleReply BattleEngine::ChooseFMFinish(int32_t id_info, const ChooseFMFinish_C2S& message) {
    BattleReply reply = EmptyReply();
    BattleRole* role = PlayerOf(id_info, message.id_fight);
    std::string why = role == nullptr ? "not a player of this battle" : "";
    if (why.empty() && m_State != FightState::ChooseSwitchMonster)
        why = "not replacing now";
    const BattleChoiceRules rules(m_Roster, m_Setup.fightType, m_Tables);
    if (why.empty())
        why = rules.CheckReplacements(*role, message.listMCData);
    if (!why.empty()) {
        Refuse(id_info, ProtoDefine::ChooseFMFinish_C2S, why);
        Send(reply, id_info, WithCode<ChooseFMFinish_S2C>(kError));
        return reply;
    }
    role->choices = message.listMCData;
    role->hasChosen = true;
    Send(reply, id_info, WithCode<ChooseFMFinish_S2C>(kSuccess));
    if (AllPlayersChosen())
        ResolveReplacements(reply);
    return reply;
}

void BattleEngine::ResolveReplacements(BattleReply& reply) {
    auto info = WithCode<SwitchInfo_S2C>(kSuccess);
    // Taken before any monster moves, so the client plays the switches over the old positions.
    info.fightData = GetFightData(FightState::SwitchMonster);
    std::vector<std::string> records;
    for (auto& side : m_Roster.Sides()) {
        for (BattleRole& role : side) {
            for (const MonsterChooseData& choice : role.choices) {
                FightMonsterInfo* fallen = m_Roster.FindMonster(choice.id_monsterSql).fm;
                FightMonsterInfo* incoming =
                    m_Roster.FindMonster(Common::ParseInt(choice.info_choose.value_or(""))).fm;
                // The newcomer must take the position before the fallen monster gives it up. With
                // position 2 they end at 2 and 0; in the other order the newcomer would be given
                // 0.
                incoming->SetFightPos(fallen->id_fightPos, false);
                fallen->SetFightPos(0, true);
                records.push_back(BattleRecord::Replace(fallen->monsterInfo->id, incoming->monsterInfo->id));
            }
        }
    }
    NoteFought();
    ResetPhase();
    m_State = FightState::SwitchMonster;
    info.listSwitchData = std::move(records);
    SendToPlayers(reply, std::move(info));
    AwaitPlayback();
}

BattleReply BattleEngine::SwitchFinish(int32_t id_info, const SwitchFinish_C2S& message) {
    BattleReply reply = EmptyReply();
    // Choose is accepted as well, because the first player's report moves the battle there while
    // others may still be watching the switches.
    if (PlayerOf(id_info, message.id_fight) == nullptr || !m_Playing.contains(id_info) ||
        (m_State != FightState::SwitchMonster && m_State != FightState::Choose)) {
        Refuse(id_info, ProtoDefine::SwitchFinish_C2S, "no replacement being played");
        Send(reply, id_info, WithCode<SwitchFinish_S2C>(kError));
        return reply;
    }
    m_Playing.erase(id_info);
    MoveOnFromPlayback();
    auto finish = WithCode<SwitchFinish_S2C>(kSuccess);
    finish.toFightState = static_cast<int32_t>(m_State);
    Send(reply, id_info, std::move(finish));
    return reply;
}

BattleReply BattleEngine::ConnectAgain(int32_t id_info, const ConnectAgain_C2S& message) {
    BattleReply reply = EmptyReply();
    auto again = WithCode<ConnectAgain_S2C>(kError);
    again.type = message.type;
    if (PlayerOf(id_info, message.id_fight) == nullptr || IsFinished()) {
        Send(reply, id_info, std::move(again));
        return reply;
    }
    // A returning player gets the current picture instead of the records it missed, so the battle
    // stops waiting for playback and goes on to a state in which choices are made.
    m_Playing.clear();
    MoveOnFromPlayback();
    again.code = kSuccess;
    again.fightData = GetFightData();
    Send(reply, id_info, std::move(again));
    return reply;
}
