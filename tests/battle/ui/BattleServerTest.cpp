#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "battle/ui/FightController.h"
#include "battle/ui/LevelUpSkillController.h"
#include "config/JsonModule.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "features/ArenaInfo.h"
#include "net/session/ClientArenaModule.h"
#include "net/session/ClientFightNpcModule.h"
#include "server/storage/Database.h"
#include "state/ItemInfo.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"
#include "support/ModuleSessionFixture.h"
#include "world/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Species 27 learns skill 10202 at level 11.
constexpr int32_t kSkillAtEleven = 10202;

// The client's own battle stage in the game scene against the real server on loopback; the world's
// controller enters each battle on its start event.
class BattleServerTest : public ModuleSessionFixture {
protected:
    void EnterWorld() {
        EnterGame();
        ASSERT_TRUE(Client().WaitFor(
            [this] { return Client().ActiveSceneName() == "GameScene" && FightController::Instance(); }));
        EventCenter::AddListener<bool, FightData>(
            EventListenerType::LogicConnectAgain, this,
            [this](bool isTrue, const FightData&) { resumed = isTrue; });
        EventCenter::AddListener<>(EventListenerType::UpdateAllItemInfo, this, [this] { ++bagUpdates; });
    }
    void TearDown() override {
        EventCenter::RemoveListener<bool, FightData>(EventListenerType::LogicConnectAgain, this);
        EventCenter::RemoveListener<>(EventListenerType::UpdateAllItemInfo, this);
        ModuleSessionFixture::TearDown();
    }

    FightController& Fight() { return *FightController::Instance(); }
    bool ShownAt(const std::string& path) {
        const engine::Node* node = Client().Canvas().Find(path);
        return node && node->IsActiveInHierarchy();
    }

    // Game time in frames until the condition holds. Game time never runs ahead of the heartbeat's
    // answers, however slow the machine: a frame waits until the last heartbeat was answered.
    bool PlayUntil(const std::function<bool()>& condition, int frames = 4000) {
        for (int frame = 0; frame < frames && !condition(); ++frame) {
            Client().Frame();
            Client().WaitFor([] { return GameManager::Instance()->num_heartBeat == 0; });
        }
        return condition();
    }

    void StartWild() {
        ClientFightNpcModule::Instance().BeginFightMonster_C2S(m_RoleId, 4, 2);
        ASSERT_TRUE(PlayUntil([this] { return Fight().curFightState == FightState::Choose; }));
    }

    // Plays until the next round's choosing, or the end of the battle.
    bool PlayRound() {
        const int32_t round = Fight().curRound;
        return PlayUntil([this, round] {
            return (Fight().curFightState == FightState::Choose && Fight().curRound > round) ||
                   Fight().curFightState == FightState::Finish;
        });
    }
    std::string RowText(const std::string& screen, int row) {
        const engine::Node* node =
            Client().Canvas().Find(screen + "/ScrollView/Viewport/Content/Row" + std::to_string(row));
        return node && node->IsActiveInHierarchy()
                   ? node->Find("Text")->GetComponent<engine::Text>()->GetText()
                   : "";
    }
    static std::string Listed(int32_t id, int count) {
        const JsonModule& tables = *JsonModule::Instance();
        return tables.GetLanguageStrById(tables.GetItemInfoJsonItemById(id)->idL_name) + " x " +
               std::to_string(count);
    }
    int32_t Held(int32_t id) const {
        int32_t count = 0;
        for (const ItemInfo& item : Role().listItemInfo)
            count += item.id == id ? item.num : 0;
        return count;
    }

    std::optional<bool> resumed;
    int bagUpdates = 0;
};

TEST_F(BattleServerTest, AutomaticWildBattleEndsOnTheResultAndTheLevelUpTeachesItsSkill) {
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare("UPDATE monsters SET level = 10, exp = 1330 WHERE id = ?").Bind(1, m_StarterId).Run();
    });
    EnterWorld();
    StartWild();
    Fight().ChangeAutoChoose();
    ASSERT_TRUE(PlayUntil([this] { return Fight().curFightState == FightState::Finish; }));
    ASSERT_TRUE(Fight().fightFinishData);
    EXPECT_EQ(Fight().fightFinishData->finishType, static_cast<int32_t>(FinishType::win_three));
    EXPECT_NE(Client().Shown("FightFinishUI"), nullptr);

    ASSERT_TRUE(Client().WaitFor([this] {
        const MonsterInfo* starter = Monster(m_StarterId);
        return starter && std::ranges::any_of(starter->listSkillInfo,
                                              [](const SkillInfo& s) { return s.id == kSkillAtEleven; });
    })) << "the skill of level 11 went into the free slot";
    EXPECT_EQ(Monster(m_StarterId)->level, 11);
    const auto learnt = [this] {
        return std::ranges::any_of(Client().ClickTipsTexts(), [](const std::string& text) {
            return text.find("学会技能：") != std::string::npos;
        });
    };
    EXPECT_TRUE(Client().WaitFor(learnt));
    EXPECT_TRUE(LevelUpSkillController::Instance()->listChangeSkillInfo.empty());

    ASSERT_TRUE(Client().Click("FightFinishUI/Panel/ButtonBack"));
    EXPECT_EQ(Client().Shown("FightFinishUI"), nullptr);
    EXPECT_FALSE(Fight().nodeFightUI->IsActiveSelf()) << "back on the map";
}

// With four skills the level-up's skill is offered on the replacement screen; the picked slot takes
// it on the server.
TEST_F(BattleServerTest, AMonsterWithFourSkillsLearnsTheNewOneInTheSlotPickedOnTheReplacementScreen) {
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare(
              "UPDATE monsters SET level = 10, exp = 1330, skills = '10001_10201_10207_10004' WHERE id = ?")
            .Bind(1, m_StarterId)
            .Run();
    });
    EnterWorld();
    StartWild();
    Fight().ChangeAutoChoose();
    ASSERT_TRUE(PlayUntil([this] { return Client().Shown("UI_ChangeSkill") != nullptr; }));
    EXPECT_EQ(Monster(m_StarterId)->level, 11);
    const engine::Node* offered = Client().Shown("UI_ChangeSkill")->Find("Panel/NewSkill/TextName");
    const JsonModule& tables = *JsonModule::Instance();
    EXPECT_EQ(offered->GetComponent<engine::Text>()->GetText(),
              tables.GetLanguageStrById(tables.GetSkillInfoJsonItemById(kSkillAtEleven)->idL_name));
    ASSERT_TRUE(Client().Click("UI_ChangeSkill/Panel/NodeSkill/Skill1"));
    ASSERT_TRUE(
        Client().WaitFor([this] { return Monster(m_StarterId)->listSkillInfo[1].id == kSkillAtEleven; }));
    const std::vector<int32_t> kept = {Monster(m_StarterId)->listSkillInfo[0].id,
                                       Monster(m_StarterId)->listSkillInfo[2].id,
                                       Monster(m_StarterId)->listSkillInfo[3].id};
    EXPECT_EQ(kept, (std::vector<int32_t>{10001, 10207, 10004})) << "only the picked slot changed";
}

// The server sends the bag again only when a battle ends. What a round spent is gone from the
// battle's screens in the next round: the last dew, and a seal card that did not hold (a card holds
// an unhurt monster one time in three, so battles are started until one breaks). The bag the battle
// ends with is the server's, not counted down once more.
TEST_F(BattleServerTest, WhatARoundSpentIsGoneFromTheNextRoundsScreensAndTheEndsBagIsTheServers) {
    constexpr int32_t kPlainCard = 20041;
    constexpr int32_t kDew = 20011;
    constexpr int kCards = 20;
    constexpr int kBattles = 12;
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare("UPDATE monsters SET cur_hp = 10 WHERE id = ?").Bind(1, m_StarterId).Run();
        for (auto [id, count] : {std::pair{kDew, 1}, {kPlainCard, kCards}})
            db.Prepare("UPDATE items SET num = ? WHERE role_id = ? AND item_id = ?")
                .Bind(1, count)
                .Bind(2, m_RoleId)
                .Bind(3, id)
                .Run();
    });
    EnterWorld();
    StartWild();
    ASSERT_TRUE(Client().Click("UI_Fight/NodeMenuPanel/ButtonBag"));
    ASSERT_EQ(RowText("UI_FightUseItem", 1), Listed(kDew, 1));
    ASSERT_TRUE(Client().Click("UI_FightUseItem/ScrollView/Viewport/Content/Row1"));
    ASSERT_TRUE(Client().Click("UI_FightUseItem/NodeInfo/Node/ButtonUse"));
    ASSERT_TRUE(Client().Click("UI_FightChooseMonster/NodeItem/Content/Row0/Node/ButtonSure"));
    ASSERT_TRUE(PlayRound());
    ASSERT_EQ(Fight().curFightState, FightState::Choose) << "nobody falls in the round of the dew";
    ASSERT_TRUE(Client().Click("UI_Fight/NodeMenuPanel/ButtonBag"));
    EXPECT_EQ(RowText("UI_FightUseItem", 0), Listed(kPlainCard, kCards));
    EXPECT_EQ(RowText("UI_FightUseItem", 1), "") << "the last dew is gone";
    ASSERT_TRUE(Client().Click("UI_FightUseItem/ButtonClose"));

    int thrown = 0;
    bool broke = false;
    for (int battle = 0; battle < kBattles && !broke; ++battle) {
        if (battle > 0)
            StartWild();
        ASSERT_TRUE(Client().Click("UI_Fight/NodeMenuPanel/ButtonCatch"));
        ASSERT_EQ(RowText("UI_FightChooseSealCard", 0), Listed(kPlainCard, kCards - thrown));
        ASSERT_TRUE(Client().Click("UI_FightChooseSealCard/NodeInfo/Node/ButtonUse"));
        ++thrown;
        ASSERT_TRUE(PlayRound());
        broke = Fight().curFightState == FightState::Choose;
        if (!broke) {
            ASSERT_TRUE(Client().Click("UI_MonsterNewInfo/BtnClose")) << "caught";
            ASSERT_TRUE(Client().Click("FightFinishUI/Panel/ButtonBack"));
        }
    }
    ASSERT_TRUE(broke) << "no card broke in " << kBattles << " battles";
    ASSERT_TRUE(Client().Click("UI_Fight/NodeMenuPanel/ButtonCatch"));
    EXPECT_EQ(RowText("UI_FightChooseSealCard", 0), Listed(kPlainCard, kCards - thrown));
    EXPECT_EQ(Held(kPlainCard), kCards - thrown);
    ASSERT_TRUE(Client().Click("UI_FightChooseSealCard/ButtonClose"));

    // The automatic mode spends nothing: the next bag is the server's.
    const int before = bagUpdates;
    Fight().ChangeAutoChoose();
    ASSERT_TRUE(
        PlayUntil([&] { return Fight().curFightState == FightState::Finish && bagUpdates > before; }));
    server::Database save(m_DbPath.string());
    const auto saved = [&](int32_t id) {
        server::Statement query = save.Prepare("SELECT COALESCE(SUM(num), 0) FROM items WHERE item_id = ?");
        query.Bind(1, id);
        return query.Step() ? query.Int(0) : -1;
    };
    EXPECT_EQ(saved(kPlainCard), kCards - thrown);
    EXPECT_EQ(Held(kPlainCard), kCards - thrown);
    EXPECT_EQ(saved(kDew), 0);
    EXPECT_EQ(Held(kDew), 0);
    EXPECT_EQ(m_Log->Count(LogLevel::Info, "ChooseFinish_S2C 失败"), 0) << "no choice was refused";
}

TEST_F(BattleServerTest, AResumeAfterALoginEntersTheBattleInItsChoosingPhase) {
    EnterWorld();
    StartWild();
    const int32_t id_fight = Fight().id_fight;
    const int32_t round = Fight().curRound;
    StopClient();
    EnterWorld();
    ClientFightNpcModule::Instance().ConnectAgain_C2S(id_fight, ClientFightNpcModule::kConnectAfterLogin);
    ASSERT_TRUE(PlayUntil([this] { return resumed.has_value(); }));
    ASSERT_TRUE(*resumed);
    EXPECT_EQ(Fight().curFightState, FightState::Choose);
    EXPECT_EQ(Fight().id_fight, id_fight);
    EXPECT_EQ(Fight().curRound, round) << "the round shown is the record's";
    EXPECT_TRUE(Fight().nodeFightUI->IsActiveSelf());
    EXPECT_EQ(Fight().listFMCtrl.size(), 2u);
}

// The connection drops while a round's records play (the server closes a connection silent for
// 30 s); the reconnect notice's button logs in again and the battle comes back on screen, to be
// fought to its end.
TEST_F(BattleServerTest, ABattleWhoseConnectionDroppedMidRoundResumesOnScreenAfterTheReconnect) {
    // The first round gives a wounded starter a healing item: nobody falls in it, whatever the draws.
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare("UPDATE monsters SET cur_hp = 10 WHERE id = ?").Bind(1, m_StarterId).Run();
    });
    EnterWorld();
    StartWild();
    const int32_t id_fight = Fight().id_fight;
    ASSERT_TRUE(Client().Click("UI_Fight/NodeMenuPanel/ButtonBag"));
    ASSERT_TRUE(Client().Click("UI_FightUseItem/ScrollView/Viewport/Content/Row1"));
    ASSERT_TRUE(Client().Click("UI_FightUseItem/NodeInfo/Node/ButtonUse"));
    ASSERT_TRUE(Client().Click("UI_FightChooseMonster/NodeItem/Content/Row0/Node/ButtonSure"));
    ASSERT_TRUE(PlayUntil([this] { return Fight().curFightState == FightState::Fighting; }));

    AdvanceAndCheck(std::chrono::seconds(31));
    ASSERT_TRUE(Client().WaitFor([this] { return Client().LostNoticeText().has_value(); }));
    EXPECT_EQ(Fight().curFightState, FightState::Fighting) << "dropped in the middle of the round";
    ASSERT_TRUE(Client().Click("UI_ConnectLost/BtnReconnect"));
    // No game time until the answer: the connect timeout would run out before a slow handshake.
    ASSERT_TRUE(Client().WaitFor([this] { return resumed.has_value(); }));
    ASSERT_TRUE(*resumed) << "the server still holds the battle";
    ASSERT_TRUE(PlayUntil([this] { return Fight().curFightState == FightState::Choose; }));
    EXPECT_EQ(Fight().id_fight, id_fight);
    EXPECT_GE(Fight().curRound, 2) << "the round that was playing is over on the server";
    EXPECT_TRUE(ShownAt("UI_Fight/NodeMenuPanel/NodeButtonSkill"));
    EXPECT_FALSE(Client().LostNoticeText());

    ASSERT_TRUE(Client().Click("UI_Fight/ButtonAuto"));
    ASSERT_TRUE(PlayUntil([this] { return Fight().curFightState == FightState::Finish; }));
    EXPECT_NE(Client().Shown("FightFinishUI"), nullptr);
    ASSERT_TRUE(Client().Click("FightFinishUI/Panel/ButtonBack"));
    EXPECT_FALSE(Fight().nodeFightUI->IsActiveSelf()) << "back on the map";
}

// The connection is lost right after the pick, and the round it resolved on the server ended the
// battle: its replies are gone with the connection, so the login again names no battle. The client
// must not wait for ever on the battle it still shows: it leaves it for the map with its tip.
TEST_F(BattleServerTest, ABattleThatEndedWhileTheConnectionWasLostIsLeftForTheMapAfterTheReconnect) {
    // A starter this strong fells the wild monster of level 2 with its first, sure skill.
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare("UPDATE monsters SET level = 100, skills = '10001' WHERE id = ?")
            .Bind(1, m_StarterId)
            .Run();
    });
    EnterWorld();
    StartWild();
    server::Database save(m_DbPath.string());
    const auto savedExp = [&] {
        server::Statement query = save.Prepare("SELECT exp FROM monsters WHERE id = ?");
        query.Bind(1, m_StarterId);
        return query.Step() ? query.Int(0) : -1;
    };
    const int64_t expBefore = savedExp();
    // No frame runs from the pick until the server has kept the result: the client never reads the
    // round's replies.
    ASSERT_TRUE(
        engine::test::Click(Client().Canvas(), "UI_Fight/NodeMenuPanel/NodeButtonSkill/Item_FightSkill"));
    ASSERT_EQ(Fight().curFightState, FightState::ChooseFinish);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (savedExp() == expBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_GT(savedExp(), expBefore) << "the round ended the battle";
    GameManager& game = *GameManager::Instance();
    game.num_heartBeat = GameManager::kHeartBeatTolerance;
    game.CheckHeartBeat();
    ASSERT_TRUE(Client().LostNoticeText().has_value()) << "the heartbeat went unanswered";
    EXPECT_EQ(Fight().curFightState, FightState::ChooseFinish);

    ASSERT_TRUE(Client().Click("UI_ConnectLost/BtnReconnect"));
    ASSERT_TRUE(Client().WaitFor([this] { return resumed.has_value(); })) << "the shown battle was asked for";
    EXPECT_FALSE(*resumed);
    EXPECT_EQ(game.id_fight_connectagain, -1);
    EXPECT_FALSE(Fight().nodeFightUI->IsActiveSelf()) << "back on the map";
    EXPECT_EQ(GameController::Instance()->curGameState, GameState::Game);
    EXPECT_NE(Client().Shown("UI_Game"), nullptr);
    EXPECT_TRUE(std::ranges::any_of(Client().ClickTipsTexts(), [](const std::string& text) {
        return text == "在您暂离游戏期间，战斗已结束。";
    }));
    EXPECT_FALSE(Client().LostNoticeText());
}

// An arena match starts a battle on the server's own; the world enters it with the arena team
// against the opponent of the reply.
TEST_F(BattleServerTest, AnArenaMatchIsFoughtToItsEndWithTheArenaTeam) {
    EnterWorld();
    ClientArenaModule::Instance().UpOrDownArenaFightMonster_C2S(m_StarterId, 0);
    ASSERT_TRUE(Client().WaitFor([] {
        const GameManager* game = GameManager::Instance();
        return game->arenaInfo && game->arenaInfo->listFMInfo.size() == 1;
    }));
    ClientArenaModule::Instance().ArenaMatch_C2S(true);
    ASSERT_TRUE(PlayUntil([this] {
        return Fight().fightType == FightType::Arena && Fight().curFightState == FightState::Choose;
    }));
    EXPECT_TRUE(ShownAt("UI_Fight/NodeMenuPanel/NodeButtonSkill"));
    EXPECT_FALSE(ShownAt("UI_Fight/NodeMenuPanel/ButtonCatch")) << "no catching in the arena";
    EXPECT_FALSE(ShownAt("UI_Fight/NodeMenuPanel/ButtonRunAway")) << "no escape from the arena";

    // Away for longer than 20 seconds: the battle is asked of the server again and resumes.
    const int32_t round = Fight().curRound;
    engine::FrameLoop::Current().SetApplicationFocus(false);
    Client().AdvanceAnswered(21);
    engine::FrameLoop::Current().SetApplicationFocus(true);
    ASSERT_TRUE(WaitForLog(LogLevel::Error, "断线重连"));
    ASSERT_TRUE(PlayUntil([this] { return Fight().curFightState == FightState::Choose; }));
    EXPECT_EQ(Fight().curRound, round);
    Fight().ChangeAutoChoose();
    ASSERT_TRUE(PlayUntil([this] { return Fight().curFightState == FightState::Finish; }));
    ASSERT_TRUE(Fight().fightFinishData);
    const int32_t type = Fight().fightFinishData->finishType;
    EXPECT_TRUE(type == static_cast<int32_t>(FinishType::win_three) ||
                type == static_cast<int32_t>(FinishType::Lose))
        << type;
    EXPECT_NE(Client().Shown("FightFinishUI"), nullptr);
}

// The blocking NPC fought with skills picked on the battle screen, round after round: the NPC side
// replaces its fallen monster and the battle ends on the result.
TEST_F(BattleServerTest, ABlockingNpcIsFoughtWithSkillsPickedOnTheScreen) {
    EnterWorld();
    ClientFightNpcModule::Instance().BeginFightNpc_C2S(3);
    ASSERT_TRUE(PlayUntil([this] {
        return Fight().fightType == FightType::NpcBlock && Fight().curFightState == FightState::Choose;
    }));
    EXPECT_FALSE(ShownAt("UI_Fight/NodeMenuPanel/ButtonCatch")) << "no catching an NPC's monsters";
    EXPECT_TRUE(ShownAt("UI_Fight/NodeMenuPanel/ButtonRunAway"));
    int picked = 0;
    ASSERT_TRUE(PlayUntil(
        [&] {
            if (Fight().curFightState == FightState::Choose &&
                Client().Click("UI_Fight/NodeMenuPanel/NodeButtonSkill/Item_FightSkill"))
                ++picked;
            return Fight().curFightState == FightState::Finish;
        },
        20000))
        << static_cast<int>(Fight().curFightState) << " picked " << picked;
    EXPECT_GE(picked, 2) << "a round's pick each";
    EXPECT_EQ(m_Log->Count(LogLevel::Info, "ChooseFinish_S2C 失败"), 0);
    EXPECT_NE(Client().Shown("FightFinishUI"), nullptr);
}

} // namespace
