/*
 * Plays battles through the client's fight module and judges them by what the event listeners
 * receive. The listeners copy every answer into members: optionals that start empty, the last
 * battle picture and a round counter. The helpers send a request and then wait on those members,
 * so a member that may still hold an earlier answer has to be reset, or its count taken, before
 * the next request goes out. A round runs from the choices over the round data and the round's
 * finish to the next state, with a replacement step in between when that state asks for one.
 */
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "battle/FightMath.h"
#include "battle/FightRoster.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/ClientFightNpcModule.h"
#include "state/FightMonsterInfo.h"
#include "state/RoleInfo.h"
#include "support/ModuleSessionFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A wild group row offers species 4 at level 2; NPC 3 is the first blocking NPC.
constexpr int32_t kWildSpecies = 4;
constexpr int32_t kWildLevel = 2;
constexpr int32_t kBlockNpc = 3;

// The battle events as a controller receives them, kept for the test to read.
class BattleSessionTest : public ModuleSessionFixture {
protected:
    void SetUp() override {
        ModuleSessionFixture::SetUp();
        EventCenter::AddListener<BeginFightMonster_S2C>(
            EventListenerType::ToFightMonster, this,
            [this](const BeginFightMonster_S2C& r) { wildStart = r; });
        EventCenter::AddListener<BeginFightNpc_S2C>(EventListenerType::ToFightNpc, this,
                                                    [this](const BeginFightNpc_S2C& r) { npcStart = r; });
        EventCenter::AddListener<FightData, std::vector<std::string>>(
            EventListenerType::UpdateFightRoundData, this,
            [this](const FightData& d, const std::vector<std::string>& records) {
                picture = d;
                roundRecords = records;
                // A count instead of a flag: whoever waits for a round compares it with the value
                // taken before sending, so an earlier round can't be mistaken for the new one.
                ++rounds;
            });
        EventCenter::AddListener<int>(EventListenerType::SwitchToFightState, this,
                                      [this](int state) { nextState = state; });
        EventCenter::AddListener<FightFinish_S2C>(EventListenerType::UpdateFightFinishData, this,
                                                  [this](const FightFinish_S2C& r) { finish = r; });
        EventCenter::AddListener<bool, FightData>(EventListenerType::LogicConnectAgain, this,
                                                  [this](bool isTrue, const FightData& d) {
                                                      resumed = isTrue;
                                                      // A resume that answers false leaves the last
                                                      // picture as it was.
                                                      if (isTrue)
                                                          picture = d;
                                                  });
    }
    void TearDown() override {
        // The helpers reach FightMath through its singleton, so it is disposed of here to keep it
        // from carrying over into the next test.
        FightMath::Dispose();
        ModuleSessionFixture::TearDown();
    }

    ClientFightNpcModule& Module() { return ClientFightNpcModule::Instance(); }

    // Needs a role that has entered the game. The wait uses EXPECT because gtest's ASSERT macros
    // can't return from a function that has a result.
    int32_t StartWild() {
        Module().BeginFightMonster_C2S(m_RoleId, kWildSpecies, kWildLevel);
        EXPECT_TRUE(Client().WaitFor([&] { return wildStart.has_value(); }));
        // A reply without fight data turns into a default FightData, and the battle id is taken
        // from this picture, not from the reply.
        picture = wildStart->fightData.value_or(FightData{});
        return picture.id_fight;
    }

    // The automatic action for each local monster on the field of the last picture.
    std::vector<const FightMonsterInfo*> AutoChoices() {
        // The roster is rebuilt from the last picture on each call. The returned pointers are the
        // roster's own entries, so the list is meant to be sent at once and not kept across the
        // next UpdateFight.
        roster.UpdateFight(picture, m_RoleId);
        std::vector<const FightMonsterInfo*> list;
        for (FightMonsterInfo* entry : roster.listCurFMInfo) {
            // Only Team_1 gets an action chosen here, but the entries of both sides go into the
            // list.
            if (entry->team == Team::Team_1)
                FightMath::Instance().AutoChoose(*entry, roster.listCurFMInfo);
            list.push_back(entry);
        }
        return list;
    }

    // Plays rounds in the automatic mode until the server sends the finish; false if it stalls.
    bool FightToTheEnd(int32_t id_fight, int maxRounds = 60) {
        for (int round = 0; round < maxRounds && !finish; ++round) {
            // Taken before the request, since the answer may arrive at any time after it.
            const int before = rounds;
            Module().ChooseFinish_C2S(id_fight, m_RoleId, AutoChoices());
            if (!Client().WaitFor([&] { return rounds > before; }))
                return false;
            // One more frame gives a finish that follows the round data the chance to reach its
            // listener before the loop reports the round as done.
            Client().Frame();
            if (finish)
                break;
            // The state left by the previous round would otherwise end the wait below at once.
            nextState.reset();
            Module().RoundFinish_C2S(id_fight, m_RoleId);
            if (!Client().WaitFor([&] { return nextState.has_value(); }))
                return false;
            // Replace waits for the following state itself, so the loop can go straight on to the
            // next choice. Any other state needs no step in between.
            if (*nextState == static_cast<int>(FightState::ChooseSwitchMonster) && !Replace(id_fight))
                return false;
        }
        // Running out of maxRounds without a finish also gives false.
        return finish.has_value();
    }

    // Answers the state that asks for a replacement: names a successor for each fallen Team_1
    // monster, waits until the switch is confirmed, then reports it as played and waits for the
    // next state.
    bool Replace(int32_t id_fight) {
        roster.UpdateFight(picture, m_RoleId);
        std::vector<const FightMonsterInfo*> list;
        for (FightMonsterInfo* entry : roster.listCurFMInfo) {
            // When no monster is left that can fight, the fallen entry is sent without a chosen
            // successor.
            if (entry->team == Team::Team_1 && entry->monsterInfo->IsDie())
                if (const FightMonsterInfo* next =
                        FightMath::Instance().GetNextCanFightMonster(*entry->monsterInfo->roleInfo))
                    entry->SetChooseSwitchId(next->monsterInfo->id);
            list.push_back(entry);
        }
        // FightToTheEnd comes here with ChooseSwitchMonster still stored, which must not count as
        // the state that follows the switch.
        nextState.reset();
        // Counted first: an earlier replacement's line must not stand for this one's answer.
        const int switches = m_Log->Count(LogLevel::Info, "SwitchInfo_S2C 成功");
        Module().ChooseFMFinish_C2S(id_fight, m_RoleId, Team::Team_1, list);
        if (!WaitForLog(LogLevel::Info, "SwitchInfo_S2C 成功", switches))
            return false;
        // Sent only after the confirmation has been logged; a refused or lost switch ends in the
        // return above.
        Module().SwitchFinish_C2S(id_fight, m_RoleId);
        return Client().WaitFor([&] { return nextState.has_value(); });
    }

    // Empty means that no such event has come yet, which is what the waits test for.
    std::optional<BeginFightMonster_S2C> wildStart;
    std::optional<BeginFightNpc_S2C> npcStart;
    std::optional<FightFinish_S2C> finish;
    std::optional<int> nextState;
    std::optional<bool> resumed;
    FightData picture;
    std::vector<std::string> roundRecords;
    int rounds = 0;
    FightRoster roster;
};

TEST_F(BattleSessionTest, WildBattleInTheAutomaticModeRunsToItsFinish) {
    EnterGame();
    const int32_t id_fight = StartWild();
    ASSERT_GT(id_fight, 0);
    EXPECT_EQ(picture.fightType, static_cast<int32_t>(FightType::WildMonster));
    ASSERT_TRUE(FightToTheEnd(id_fight));
    EXPECT_FALSE(roundRecords.empty());
    // The test is about reaching an end, so a win with win_three and a loss are both accepted; the
    // value is printed for anything else.
    EXPECT_TRUE(finish->finishType == static_cast<int32_t>(FinishType::win_three) ||
                finish->finishType == static_cast<int32_t>(FinishType::Lose))
        << finish->finishType;
    // Holds for the whole battle: not one of the automatic choices was turned down.
    EXPECT_EQ(m_Log->Count(LogLevel::Info, "ChooseFinish_S2C 失败"), 0);
}

TEST_F(BattleSessionTest, RefusedChoiceLeavesThePhaseOpen) {
    EnterGame();
    const int32_t id_fight = StartWild();
    int refusals = 0;
    EventCenter::AddListener<>(EventListenerType::FightChoiceRefused, &refusals, [&refusals] { ++refusals; });
    Module().ChooseFinish_C2S(id_fight, m_RoleId, {}); // no choice for the monster on the field
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "ChooseFinish_S2C 失败"));
    // The refusal must not have produced round data.
    EXPECT_EQ(rounds, 0);
    EXPECT_EQ(refusals, 1) << "the controller is told to choose again";
    std::vector<const FightMonsterInfo*> choices = AutoChoices();
    Module().ChooseFinish_C2S(id_fight, m_RoleId, choices);
    // The same battle takes a proper choice after the refusal, which shows that the phase was
    // still open.
    EXPECT_TRUE(Client().WaitFor([&] { return rounds == 1; }));
}

TEST_F(BattleSessionTest, ResumeAfterALoginRebuildsTheBattleOrSaysItEnded) {
    EnterGame();
    const int32_t id_fight = StartWild();
    Module().ConnectAgain_C2S(id_fight, ClientFightNpcModule::kConnectAfterLogin);
    ASSERT_TRUE(Client().WaitFor([&] { return resumed.has_value(); }));
    EXPECT_TRUE(*resumed);
    EXPECT_EQ(picture.id_fight, id_fight);
    EXPECT_EQ(picture.curFightState, static_cast<int32_t>(FightState::Choose));
    // This line is expected at error level even though the resume succeeded.
    EXPECT_TRUE(m_Log->Contains(LogLevel::Error, "OnConnectAgain_S2C ----------"));

    ASSERT_TRUE(FightToTheEnd(id_fight));
    // The first answer is still stored and would satisfy the next wait.
    resumed.reset();
    // The same id once more, now that the battle is over: the listener is to get false instead of
    // a picture.
    Module().ConnectAgain_C2S(id_fight, ClientFightNpcModule::kConnectAfterLogin);
    ASSERT_TRUE(Client().WaitFor([&] { return resumed.has_value(); }));
    EXPECT_FALSE(*resumed);
}

TEST_F(BattleSessionTest, BlockingNpcStartsWithItsTeamAndAnUnknownOneIsRefused) {
    EnterGame();
    Module().BeginFightNpc_C2S(999999);
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "BeginFightNpc_S2C 失败"));
    // An unknown NPC is answered by the log line alone; the start event isn't raised.
    EXPECT_FALSE(npcStart);
    Module().BeginFightNpc_C2S(kBlockNpc);
    ASSERT_TRUE(Client().WaitFor([&] { return npcStart.has_value(); }));
    EXPECT_GT(npcStart->id_fight, 0);
    EXPECT_EQ(npcStart->id_fightType, static_cast<int32_t>(FightType::NpcBlock));
    EXPECT_EQ(npcStart->listFMata.size(), 2u);
    EXPECT_TRUE(m_Log->Contains(LogLevel::Info, "BeginFightNpc_S2C 成功"));
}

} // namespace
