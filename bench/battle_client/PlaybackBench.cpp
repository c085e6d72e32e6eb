// The battle playback's figures. PlaybackFrame: one headless frame (1/60 s of game time) of the
// whole client's stage while a round of six-against-six teams plays skill records back, CPU time
// per frame (goal: under 0.5 ms). RoundTrip: from the last choice of a round to the start of its
// playback, through the client's module, the socket and the game server in this process (goal:
// under 5 ms).
#include "ClientHarness.h"
#include "TestServer.h"

#include "app/EventCenter.h"
#include "app/FightHandOff.h"
#include "app/GameManager.h"
#include "battle/BattleRecord.h"
#include "battle/FightMath.h"
#include "battle/ui/FightController.h"
#include "battle/ui/FightMonsterController.h"
#include "net/session/ClientFightNpcModule.h"
#include "state/FightMonsterInfo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;

// A logged-in client in the game scene against the in-process server; the bench stands in for the
// world and enters each wild battle on its start event.
class BattleClient {
public:
    BattleClient() : m_Server(m_Folder.Path()), m_Client(m_Folder.Path(), m_Server.Port()) {
        m_Ok = m_Client.RegisterAndLogin("benchfighter", "secret12") && m_Client.CreateRole("Benchhero") &&
               m_Client.PumpUntil([this] { return m_Client.Screens().InGameScene(); });
        EventCenter::AddListener<BeginFightMonster_S2C>(
            EventListenerType::ToFightMonster, this, [](const BeginFightMonster_S2C& reply) {
                FightHandOff::EnterFight(reply.fightData.value_or(FightData{}));
            });
    }
    ~BattleClient() {
        EventCenter::RemoveListener<BeginFightMonster_S2C>(EventListenerType::ToFightMonster, this);
    }

    bool Ok() const { return m_Ok; }
    ClientHarness& Client() { return m_Client; }
    FightController& Fight() { return *FightController::Instance(); }

    // A new wild battle, played on until its first choosing phase.
    bool StartBattle() {
        FightHandOff::HideFight();
        ClientFightNpcModule::Instance().BeginFightMonster_C2S(GameManager::Instance()->id_info, 4, 2);
        return m_Client.PumpUntil(
            [this] { return Fight().curFightState == FightState::Choose && Fight().curChooseFMCtrl; });
    }

    // Plays the round's playback and its follow-ups until the next choosing phase or the end.
    bool FinishRound() {
        for (int frame = 0; frame < 2000; ++frame) {
            m_Client.Frame(0.1f);
            if (Fight().curFightState == FightState::Finish)
                return false;
            if (Fight().curFightState == FightState::Choose && Fight().curChooseFMCtrl)
                return true;
        }
        return false;
    }

private:
    TestFolder m_Folder;
    InProcessServer m_Server;
    ClientHarness m_Client;
    bool m_Ok = false;
};

void RoundTrip(benchmark::State& state) {
    BattleClient battle;
    if (!battle.Ok() || !battle.StartBattle()) {
        state.SkipWithError("the client did not reach a battle");
        return;
    }
    for (auto _ : state) {
        FightController& fight = battle.Fight();
        FightMonsterInfo& chooser = *fight.curChooseFMCtrl->info;
        FightMath::Instance().AutoChoose(chooser, fight.roster.listCurFMInfo);
        const int32_t id = chooser.curChooseId;
        const std::string info = chooser.curChooseInfo;
        chooser.SetChoose(-1, "");
        const auto start = std::chrono::steady_clock::now();
        fight.ClickChoose(id, info);
        battle.Client().PumpUntil([&] { return fight.curFightState == FightState::Fighting; });
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // The server closes a session that sends more than 200 frames a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (!battle.FinishRound() && !battle.StartBattle()) {
            state.SkipWithError(
                ("no next battle, state " + std::to_string(static_cast<int>(battle.Fight().curFightState)))
                    .c_str());
            return;
        }
    }
}
BENCHMARK(RoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// A picture of six against six, the first of each side on the field, and a long round of blows.
FightData FullTeams() {
    FightData data;
    data.id_fight = 1;
    data.fightType = static_cast<int32_t>(FightType::WildMonster);
    data.curFightState = static_cast<int32_t>(FightState::Choose);
    data.curRound = 1;
    const int32_t species[] = {27, 21, 30, 4, 5, 6};
    for (int side = 0; side < 2; ++side) {
        FightRoleData role;
        role.userName = side == 0 ? "me" : "them";
        for (int slot = 0; slot < 6; ++slot) {
            const int32_t id = side == 0 ? 100 + slot : -1 - slot;
            FightMonsterData monster;
            monster.id_monsterSql = id;
            monster.fightMonsterData =
                std::to_string(id) + "$" + std::to_string(species[slot]) + "$" +
                std::to_string(side == 0 ? GameManager::Instance()->id_info : 0) + "$1$1$1$1$1_" +
                std::to_string(slot) + "$$5$0$900$900$20$20$20$20$20$10001_10002_-1_-1#" +
                std::to_string(side) + "#" + std::to_string(slot) + "#" +
                (slot == 0 ? (side == 0 ? "1" : "-1") : "0") + "#" + (side == 0 ? "True" : "False") + "#-1#";
            role.listFMData.push_back(std::move(monster));
        }
        FightTeamData team;
        team.listFRData.push_back(std::move(role));
        data.listTeamData.push_back(std::move(team));
    }
    return data;
}

void PlaybackFrame(benchmark::State& state) {
    BattleClient battle;
    if (!battle.Ok() || !battle.StartBattle()) {
        state.SkipWithError("the client did not reach a battle");
        return;
    }
    const FightData picture = FullTeams();
    std::vector<std::string> records;
    for (int i = 0; i < 40; ++i)
        records.push_back(i % 2 == 0
                              ? BattleRecord::Skill(100, 10001, -1, BattleRecord::kHitNormal, 3, 0, 0)
                              : BattleRecord::Skill(-1, 10001, 1, BattleRecord::kHitCritical, 3, 0, 0));
    const auto play = [&] {
        EventCenter::BroadCast(EventListenerType::UpdateFightRoundData, picture, records);
    };
    play();
    for (auto _ : state) {
        battle.Client().Frame(kFrame);
        if (battle.Fight().curFightState != FightState::Fighting) {
            state.PauseTiming();
            battle.Fight().SwitchFightState(FightState::ChooseFinish);
            play();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(PlaybackFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace

BENCHMARK_MAIN();
