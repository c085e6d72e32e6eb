/*
 * Plays battle records through the stage and checks what the player sees and what state is left:
 * dialog lines, hp, models on their stands, the fight state and the screens opened by clicks. Many
 * tests enter with Start, pass a picture and records to PlayRound or PlaySwitch and then read the
 * collected dialogs. Where an event has to fall between a round's start and its end, the test
 * broadcasts by itself and steps with StepUntil. Tests that loop over cases reuse one fixture, so
 * counters and lines carry over unless reset.
 */
#include "BattleStage.h"

#include "app/ScreenTexts.h"
#include "base/TextTranslation.h"
#include "battle/ui/FightMonsterController.h"
#include "config/LanguageSetting.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "state/FightMonsterInfo.h"
#include "state/ItemInfo.h"
#include "state/ItemModule.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"

#include <algorithm>

namespace {

// Our Puffkit 11 on stand 1 (no model yet), the wild Puffkit -1 on stand -1.
constexpr int32_t kOurs = 11;
// Sits on the bench with stand 0 until a Replace record puts it on a stand.
constexpr int32_t kWaiting = 12;
// The wild monster's id and its stand are both -1. The target in a Skill record is the stand: a
// blow at our monster 11 is written with 1.
constexpr int32_t kWild = -1;
constexpr int32_t kTackle = 10001; // nature 0, physical
constexpr int32_t kImmune = 10901; // nature 9: no effect on nature 0
constexpr int32_t kSuper = 11001;  // nature 10: twice on nature 0

class PlaybackTest : public BattleStage {
protected:
    // Enters a new battle and returns the picture it was entered with, ready to be passed to
    // PlayRound. Calling it again puts the monsters back to the hp of their entries, 40 by
    // default, which the tests that loop over cases rely on.
    FightData Start(std::vector<Entry> ours = {{kOurs, kPuffkit, kLocal, 0, 0, 1}},
                    std::vector<Entry> theirs = {{kWild, kPuffkit, 0, 1, 0, -1}}) {
        FightData data = Picture(ours, theirs);
        Enter(data);
        return data;
    }
    // The panel may not be under the canvas at all before it is first shown, which counts as
    // hidden.
    bool ResultShown() const {
        const engine::Node* result = canvas->FindChild("FightFinishUI");
        return result && result->IsActiveSelf();
    }
    // Compares whole lines; part of a line does not match.
    bool Shown(const std::string& text) const { return std::ranges::find(dialogs, text) != dialogs.end(); }
    std::string Skill(int32_t id) const { return Text(tables->GetSkillInfoJsonItemById(id)->idL_name); }
    std::string State(int32_t id) const { return Text(tables->GetAbStateInfoJsonItemById(id)->idL_name); }
};

TEST_F(PlaybackTest, SkillRecordsShowTheirLinesAndMoveTheHp) {
    struct Case {
        const char* what;
        int32_t skill;
        int32_t hitType;
        int32_t damage;
        std::vector<std::string> lines; // after the skill's own line
        int32_t hpAfter;
    };
    const std::string wild = Name(kPuffkit);
    const Case cases[] = {
        {"a normal hit", kTackle, BattleRecord::kHitNormal, 7, {}, 33},
        {"a miss", kTackle, BattleRecord::kHitMissed, 7, {"但是没有命中"}, 40},
        {"a critical hit", kTackle, BattleRecord::kHitCritical, 9, {"命中要害"}, 31},
        {"critical and super effective", kSuper, BattleRecord::kHitCritical, 12, {"命中要害，效果拔群"}, 28},
        {"an immune target", kImmune, BattleRecord::kHitNormal, 0, {"对" + wild + "无效"}, 40},
    };
    // Each case starts again from 40 hp. The damage in the record is taken off as it stands: 40 -
    // 9 = 31 for the critical hit and 40 - 12 = 28 for the super effective one, with no further
    // factor. The miss carries a damage of 7 as well, yet the hp stays at 40, so the hit type
    // decides whether it counts.
    for (const Case& c : cases) {
        const FightData picture = Start();
        PlayRound(picture, {BattleRecord::Skill(kOurs, c.skill, -1, c.hitType, c.damage, 0, 0)});
        ASSERT_FALSE(dialogs.empty()) << c.what;
        EXPECT_EQ(dialogs.front(), "我方" + Name(kPuffkit) + "使出技能\n" + Skill(c.skill)) << c.what;
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Shown(line)) << c.what << ": " << line;
        EXPECT_EQ(Hp(kWild), c.hpAfter) << c.what;
        EXPECT_EQ(roundsFinished, 1) << c.what;
        // The check above expects exactly one finished round, so the counter starts from zero for
        // the next case.
        roundsFinished = 0;
        dialogs.clear();
    }
}

TEST_F(PlaybackTest, AbnormalStatesTakeEffectByTheirNumber) {
    struct Case {
        int32_t state;
        int32_t number;
        std::string line;
        int32_t hpAfter;
        bool stateLeft; // the state is still on the monster afterwards
    };
    const std::string name = Name(kPuffkit);
    // The number means something different from state to state. For 1 and 3 it is the hp lost, 40
    // - 3 = 37 and 40 - 2 = 38. For 5 a positive number goes on and 0 ends the state. For 7 a
    // positive number is the damage the monster does to itself, 0 ends the state, and -1 shows the
    // line without any effect.
    const Case cases[] = {
        {1, 3, name + "因" + State(1) + ",减少生命值", 37, true},
        {3, 2, name + "因" + State(3) + ",减少生命值", 38, true},
        {4, 1, name + State(4) + "了,使用技能失败", 40, true},
        {5, 2, name + "正在呼呼大睡", 40, true},
        {5, 0, name + "醒来了", 40, false},
        {7, 4, name + "混乱,攻击自己", 36, true},
        {7, 0, name + "解除了混乱", 40, false},
        {7, -1, name + "混乱中", 40, true},
    };
    for (const Case& c : cases) {
        // The monster has to enter with the state for its end to be visible, so the starting
        // number is at least 1: {5, 0} enters with "5,1" and the record's 0 then removes it.
        const std::string states = std::to_string(c.state) + "," + std::to_string(std::max(c.number, 1));
        Start({{kOurs, kPuffkit, kLocal, 0, 0, 1, 40, states}});
        const FightData picture =
            Picture({{kOurs, kPuffkit, kLocal, 0, 0, 1, 40, states}}, {{kWild, kPuffkit, 0, 1, 0, -1}});
        PlayRound(picture, {BattleRecord::AbState(kOurs, c.state, c.number)});
        // The whole list is compared, so one record has to give this line and no other.
        EXPECT_EQ(dialogs, std::vector<std::string>{c.line}) << c.state << "," << c.number;
        EXPECT_EQ(Hp(kOurs), c.hpAfter) << c.state << "," << c.number;
        const auto& abStates = Fight().GetFMInfoById(kOurs)->monsterInfo->listAbState;
        const bool left = std::ranges::any_of(abStates, [&](const auto& s) { return s.id == c.state; });
        EXPECT_EQ(left, c.stateLeft) << c.state << "," << c.number;
        dialogs.clear();
    }
}

TEST_F(PlaybackTest, ASkillThatInflictsAStateShowsItOnThePanel) {
    const FightData picture = Start();
    // The last two arguments are 0 in the other Skill records here and stand for no state; with 1
    // and 1 the blow also puts state 1 on its target.
    PlayRound(picture, {BattleRecord::Skill(kOurs, kTackle, -1, BattleRecord::kHitNormal, 4, 1, 1)});
    EXPECT_TRUE(Shown(Name(kPuffkit) + State(1) + "了"));
    EXPECT_EQ(Fight().GetFMInfoById(kWild)->monsterInfo->listAbState.size(), 1u);
}

TEST_F(PlaybackTest, ACatchThatHoldsTakesTheMonsterOffAndOneThatBreaksLeavesIt) {
    for (const bool caught : {true, false}) {
        const FightData picture = Start();
        PlayRound(picture, {BattleRecord::Catch(kOurs, -1, caught)});
        EXPECT_EQ(dialogs.front(), "我方使用封印卡");
        EXPECT_EQ(dialogs.back(), caught ? "捕捉到" + Name(kPuffkit) : "差一点就成功了");
        // A caught monster loses its model but keeps its entry in the battle, with the stand set
        // to 0. Code that looks up a monster by id therefore still finds it after the catch and
        // has to look at the stand to know whether it is on the field.
        EXPECT_EQ(Fight().GetFMCtrlById(kWild) == nullptr, caught);
        EXPECT_EQ(Fight().GetFMInfoById(kWild)->id_fightPos, caught ? 0 : -1);
        dialogs.clear();
    }
}

TEST_F(PlaybackTest, ASuccessfulEscapeEndsThePlaybackBeforeLaterRecords) {
    const FightData picture = Start();
    // The escape ends the playback through FightHandOff and not through RoundFinish, so PlayRound
    // returns here because backToWorld has been raised. The Skill record behind it would take 5
    // off our 40 if it were played.
    PlayRound(picture,
              {BattleRecord::RunAway(kOurs, true), BattleRecord::Skill(kWild, kTackle, 1, 0, 5, 0, 0)});
    const std::string us = "我方" + Name(kPuffkit);
    EXPECT_EQ(dialogs, (std::vector<std::string>{us + "想要逃跑", us + "逃跑了"}));
    EXPECT_EQ(backToWorld, 1);
    EXPECT_EQ(roundsFinished, 0);
    EXPECT_EQ(Hp(kOurs), 40) << "the wild monster's later attack is not played";

    // Without this reset the next PlayRound would see the old escape and return before its record
    // was played.
    backToWorld = 0;
    dialogs.clear();
    const FightData again = Start();
    PlayRound(again, {BattleRecord::RunAway(kOurs, false)});
    EXPECT_EQ(dialogs.back(), us + "逃跑失败");
    EXPECT_EQ(backToWorld, 0);
    EXPECT_EQ(roundsFinished, 1);
}

TEST_F(PlaybackTest, UnderEnglishTheDialogLinesShowTheirEnglish) {
    // The translations have to be loaded and installed before any line is shown. The cases are
    // built after the language is switched, so Name already gives the English name used in the
    // expected line.
    ASSERT_TRUE(ScreenTexts::Load(SB_TEST_DATA_DIR));
    ScreenTexts::Install();
    LanguageSetting::SetLanguage(SystemLanguage::English);
    struct Case {
        const char* what;
        std::string record;
        std::string line;
    };
    const Case cases[] = {
        {"a fixed line", BattleRecord::Catch(kOurs, -1, false), "So close"},
        {"a line built around names", BattleRecord::RunAway(kOurs, false),
         "Our " + Name(kPuffkit) + " failed to escape"},
        {"pieced hit words", BattleRecord::Skill(kOurs, kSuper, -1, BattleRecord::kHitCritical, 12, 0, 0),
         "Critical hit, highly effective"},
    };
    for (const Case& c : cases) {
        // Start runs while the argument is evaluated, so the new battle is entered before
        // PlayRound clears the dialogs and broadcasts.
        PlayRound(Start(), {c.record});
        EXPECT_TRUE(Shown(c.line)) << c.what;
        dialogs.clear();
    }
    // Language and translator are held outside the fixture and outlive it. The next constructor
    // sets the language again but not the translator, which would go on turning the Chinese lines
    // of later tests into English.
    LanguageSetting::Reset();
    TextTranslation::SetTranslator({});
}

TEST_F(PlaybackTest, AFatalBlowFaintsAndTheReplacementTakesTheSameStand) {
    // Our first monster has 5 hp, so the blow of 5 takes it to exactly 0; the second waits on the
    // bench as its replacement.
    const std::vector<Entry> ours = {{kOurs, kPuffkit, kLocal, 0, 0, 1, 5},
                                     {kWaiting, kRipplet, kLocal, 0, 1, 0}};
    const FightData picture = Start(ours);
    PlayRound(picture, {BattleRecord::Skill(kWild, kTackle, 1, BattleRecord::kHitNormal, 5, 0, 0)});
    EXPECT_EQ(Hp(kOurs), 0);
    // The replacement phase, then the record putting 12 on stand 1.
    std::vector<Entry> fallen = ours;
    // The picture for the switch has to agree with what the round left behind, so the first
    // monster is entered in it as fallen.
    fallen[0].hp = 0;
    // No server answers in this test, so it opens the replacement phase itself before the record
    // arrives.
    Fight().SwitchFightState(FightState::ChooseSwitchMonster);
    dialogs.clear();
    PlaySwitch(Picture(fallen, {{kWild, kPuffkit, 0, 1, 0, -1}}, FightState::ChooseSwitchMonster),
               {BattleRecord::Replace(kOurs, kWaiting)});
    EXPECT_EQ(dialogs.front(), "我方派出" + Name(kRipplet));
    // The replacement is looked up by stand and not by id, which shows that 12 stands where 11
    // stood.
    const FightMonsterController* onStand = Fight().GetFMCtrlByPosId(1);
    ASSERT_NE(onStand, nullptr);
    EXPECT_EQ(onStand->shownId, kWaiting);
    EXPECT_NE(Fight().GetFMCtrlByPosId(-1), nullptr) << "the opposing model is untouched";
}

TEST_F(PlaybackTest, TwoReplacementsAreSentInOneAfterTheOther) {
    const std::vector<Entry> ours = {{kOurs, kPuffkit, kLocal, 0, 0, 1, 0},
                                     {kWaiting, kPuffkit, kLocal, 0, 1, 0}};
    // Both monsters on the field enter with 0 hp, so both sides owe a replacement in the same
    // phase. The two records are played in their order: our line comes first, then the opponent's,
    // and both have to be through before the switch counts as finished.
    const std::vector<Entry> theirs = {{kWild, kPuffkit, 0, 1, 0, -1, 0}, {-2, kRipplet, 0, 1, 1, 0}};
    Start(ours, theirs);
    Fight().SwitchFightState(FightState::ChooseSwitchMonster);
    dialogs.clear();
    PlaySwitch(Picture(ours, theirs, FightState::ChooseSwitchMonster),
               {BattleRecord::Replace(kOurs, kWaiting), BattleRecord::Replace(kWild, -2)});
    EXPECT_EQ(dialogs, (std::vector<std::string>{"我方派出" + Name(kPuffkit), "对方派出" + Name(kRipplet)}));
    ASSERT_NE(Fight().GetFMCtrlByPosId(-1), nullptr);
    EXPECT_EQ(Fight().GetFMCtrlByPosId(-1)->shownId, -2);
    EXPECT_EQ(Fight().GetFMCtrlByPosId(1)->shownId, kWaiting);
}

TEST_F(PlaybackTest, AFinishCountsOnlyAfterTheLastRoundsRecords) {
    FightFinish_S2C finish;
    finish.code = 1;
    finish.finishType = static_cast<int32_t>(FinishType::win_three);
    finish.exp_role = 10;
    finish.listReward = {"1_20"};

    const FightData picture = Start();
    // Starting a round clears a finish already received, so the finish has to arrive after the
    // last round's broadcast and before its playback ends. The first half sends it too early and
    // the battle goes on, although the blow of 40 takes all the wild monster's hp.
    EventCenter::BroadCast(EventListenerType::UpdateFightFinishData, finish); // too early: cleared
    PlayRound(picture, {BattleRecord::Skill(kOurs, kTackle, -1, 0, 40, 0, 0)});
    EXPECT_NE(Fight().curFightState, FightState::Finish);
    EXPECT_FALSE(ResultShown()) << "the finish that came too early was cleared by the round";

    const FightData second = Start();
    // The earlier round has already raised the counter, so the wait compares with its present
    // value.
    const int before = roundsFinished;
    // PlayRound would step until the round is over and leave no gap for the finish, so the two
    // events are broadcast by hand, one straight after the other, before any frame runs.
    EventCenter::BroadCast(EventListenerType::UpdateFightRoundData, second,
                           std::vector<std::string>{BattleRecord::Skill(kOurs, kTackle, -1, 0, 40, 0, 0)});
    EventCenter::BroadCast(EventListenerType::UpdateFightFinishData, finish);
    ASSERT_TRUE(StepUntil([&] { return roundsFinished > before; }, 30));
    EXPECT_EQ(Fight().curFightState, FightState::Finish);
    EXPECT_TRUE(ResultShown());
    EXPECT_FALSE(Fight().nodeFightUI->IsActiveSelf()) << "the battle screen gives way to the result";
}

TEST_F(PlaybackTest, AnEmptyRoundEndsAtTheFirstTick) {
    const FightData picture = Start();
    EventCenter::BroadCast(EventListenerType::UpdateFightRoundData, picture, std::vector<std::string>{});
    // Three frames of 0.05 seconds pass without an end, and two more bring it. An empty round thus
    // ends between 0.15 and 0.25 seconds after the broadcast, and not inside the broadcast itself.
    Step(0.15f);
    EXPECT_EQ(roundsFinished, 0);
    Step(0.1f);
    EXPECT_EQ(roundsFinished, 1);
}

TEST_F(PlaybackTest, AModelThatNeverSignalsItsBlowIsEndedByTheWatchdog) {
    // Ours is a Ripplet because the stall needs a model with an animator to stop; the wild Puffkit
    // has none, and its blow in the second record still lands.
    const FightData picture = Start({{kOurs, kRipplet, kLocal, 0, 0, 1}});
    FightMonsterController* ours = Fight().GetFMCtrlById(kOurs);
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(ours->animatior, nullptr) << "Ripplet's model has an animator";
    ours->animatior->SetSpeed(0); // the attack clip never reaches its blow
    // The stalled action is given up with an error in the log and its damage of 5 is dropped, so
    // the wild monster stays at 40. The playback then goes on to the second record, 40 - 3 = 37.
    // The bound of 40 seconds leaves room for the watchdog's wait.
    PlayRound(picture,
              {BattleRecord::Skill(kOurs, kTackle, -1, 0, 5, 0, 0),
               BattleRecord::Skill(kWild, kTackle, 1, 0, 3, 0, 0)},
              40);
    EXPECT_EQ(roundsFinished, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Action,保险起见的操作,原则上不会触发"));
    EXPECT_EQ(Hp(kWild), 40) << "the stalled blow never lands";
    EXPECT_EQ(Hp(kOurs), 37) << "the next record is played";
}

TEST_F(PlaybackTest, ARecordThePlaybackCannotReadIsPassed) {
    const FightData picture = Start();
    // In turn: an empty record, one with too few fields, an unknown skill with an unreadable
    // target, and a target that stops after the hit type. The last is complete: monster 11 uses
    // 10001 on stand -1 with hit type 0, damage 5 and no state, so 40 - 5 = 35 shows that the
    // playback got past the others.
    PlayRound(picture, {"", "1|2", "11|99999|x", "11|10001|-1_0", "11|10001|-1_0_5_0,0"}, 20);
    EXPECT_EQ(roundsFinished, 1);
    EXPECT_EQ(Hp(kWild), 35) << "the well-formed record at the end is played";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error, PlayAction 字符串为空,sData = "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error, PlayAction 字符串不规范,sData = 1|2"));
}

// The arena's choosing countdown: an absence of up to 20 seconds is taken off it; a longer one
// hides it and asks the server for the battle again.
TEST_F(PlaybackTest, AnArenaChoiceCountsDownAndAnAbsenceIsTakenOff) {
    FightData arena = Picture({{kOurs, kPuffkit, kLocal, 0, 0, 1}}, {{-1, kPuffkit, 0, 1, 0, -1}});
    // Picture makes a wild battle, so the type is changed before entering; Start could not be used
    // here, as it enters at once.
    arena.fightType = static_cast<int32_t>(FightType::Arena);
    Enter(arena);
    ASSERT_EQ(Fight().curFightState, FightState::Choose);
    EXPECT_EQ(Screen().countDown, UI_Fight::kChooseCountDown);
    EXPECT_FALSE(Screen().goButtonRunAway->IsActiveSelf()) << "no escape from the arena";

    // The countdown also follows the frames the test steps while away: five seconds of them.
    app.Loop().SetApplicationFocus(false);
    Step(5.0f);
    app.Loop().SetApplicationFocus(true);
    EXPECT_EQ(Screen().countDown, UI_Fight::kChooseCountDown - 10) << "five seconds counted, five taken off";

    // Entering again starts a new countdown, so the ten seconds already gone do not count towards
    // the longer absence.
    Enter(arena);
    app.Loop().SetApplicationFocus(false);
    // 21 seconds is just over the 20 that are still taken off. The frames stepped here also run
    // the countdown, so the absence has to be shorter than kChooseCountDown for the last check to
    // hold.
    Step(21.0f);
    app.Loop().SetApplicationFocus(true);
    EXPECT_FALSE(Screen().textCountDown->GetNode()->IsActiveSelf()) << "resumed from the server instead";
    EXPECT_FALSE(Fight().isAutoChoose) << "the countdown did not run out";
}

TEST_F(PlaybackTest, AnArenaCountdownThatRunsOutTurnsTheAutomaticModeOnAndChooses) {
    FightData arena = Picture({{kOurs, kPuffkit, kLocal, 0, 0, 1}}, {{-1, kPuffkit, 0, 1, 0, -1}});
    arena.fightType = static_cast<int32_t>(FightType::Arena);
    Enter(arena);
    ASSERT_FALSE(Fight().isAutoChoose);
    // The extra half second makes sure that the last second has been counted before the checks.
    Step(UI_Fight::kChooseCountDown + 0.5f);
    EXPECT_TRUE(Fight().isAutoChoose);
    EXPECT_EQ(Fight().curFightState, FightState::ChooseFinish);
    // -1 means that nothing has been chosen yet. Which action the automatic mode picks is left
    // open here.
    EXPECT_NE(Fight().GetFMInfoById(kOurs)->curChooseId, -1);
}

TEST_F(PlaybackTest, TheCatchButtonThrowsTheSealCardChosenInItsChooser) {
    ItemInfo cards;
    // The bag is filled before the battle is entered, and the chooser then offers this card ready
    // for use without a row being clicked.
    cards.Init(20041, 3, "");
    game->roleInfo->listItemInfo = {cards};
    Start();
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_Fight/NodeMenuPanel/ButtonCatch"));
    app.RunFrames(1, kFrame);
    const engine::Node* chooser = canvas->FindChild("UI_FightChooseSealCard");
    ASSERT_TRUE(chooser && chooser->IsActiveSelf());
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_FightChooseSealCard/NodeInfo/Node/ButtonUse"));
    // A throw is stored as curChooseId 0, with the target and the card's id in curChooseInfo. An
    // item given to a monster is stored differently: there curChooseId is the item's id.
    EXPECT_EQ(Fight().GetFMInfoById(kOurs)->curChooseId, 0);
    EXPECT_EQ(Fight().GetFMInfoById(kOurs)->curChooseInfo, "-1_20041");
    EXPECT_EQ(Fight().curFightState, FightState::ChooseFinish);
    EXPECT_FALSE(chooser->IsActiveSelf());
}

// The bag is sent again only when the battle ends: the round's records count down what our side
// spent, so the choosers reopened in the next round list what is left.
TEST_F(PlaybackTest, TheRoundsThrowAndItemAreTakenFromTheBagTheChoosersList) {
    constexpr int32_t kPlainCard = 20041;
    constexpr int32_t kFineCard = 20042;
    constexpr int32_t kDew = 20011;
    std::vector<ItemInfo> bag(3);
    bag[0].Init(kPlainCard, 1, "");
    bag[1].Init(kFineCard, 2, "");
    bag[2].Init(kDew, 3, "");
    game->roleInfo->listItemInfo = bag;
    // A row that was never made and one that is hidden both read as empty, so a check for "" holds
    // whether the list drops its spare rows or hides them.
    const auto rowText = [&](const std::string& screen, int row) {
        const engine::Node* node =
            canvas->Find(screen + "/ScrollView/Viewport/Content/Row" + std::to_string(row));
        return node && node->IsActiveSelf() ? node->Find("Text")->GetComponent<engine::Text>()->GetText()
                                            : "";
    };
    const auto listed = [&](int32_t id, int count) {
        return Text(tables->GetItemInfoJsonItemById(id)->idL_name) + " x " + std::to_string(count);
    };
    // Plays the records and then opens the choosing phase again by event, as nothing else does so
    // here. The picture keeps our monster at 20 of 40 hp, so it stays wounded and can still be
    // given the dew.
    const auto nextRound = [&](const std::vector<std::string>& records) {
        PlayRound(Picture({{kOurs, kPuffkit, kLocal, 0, 0, 1, 20}}, {{kWild, kPuffkit, 0, 1, 0, -1}}),
                  records);
        EventCenter::BroadCast(EventListenerType::SwitchToFightState, static_cast<int>(FightState::Choose));
        app.RunFrames(1, kFrame);
    };
    Start({{kOurs, kPuffkit, kLocal, 0, 0, 1, 20}});

    // The last plain card is thrown and breaks; the wild side's item is none of ours.
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_Fight/NodeMenuPanel/ButtonCatch"));
    app.RunFrames(1, kFrame);
    ASSERT_EQ(rowText("UI_FightChooseSealCard", 0), listed(kPlainCard, 1));
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_FightChooseSealCard/NodeInfo/Node/ButtonUse"));
    // The Catch record is made without a card id; the card that goes is the one picked in the
    // chooser just before. The Item record of the wild side names the same dew that is in our bag,
    // so a count taken without regard to the side would show up further down.
    nextRound({BattleRecord::Catch(kOurs, -1, false), BattleRecord::Item(kWild, kDew, kWild)});
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_Fight/NodeMenuPanel/ButtonCatch"));
    app.RunFrames(1, kFrame);
    EXPECT_EQ(rowText("UI_FightChooseSealCard", 0), listed(kFineCard, 2)) << "the used last card is gone";
    EXPECT_EQ(rowText("UI_FightChooseSealCard", 1), "");
    EXPECT_EQ(
        canvas->Find("UI_FightChooseSealCard/NodeInfo/Node/TextNum")->GetComponent<engine::Text>()->GetText(),
        "2");
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_FightChooseSealCard/ButtonClose"));

    // A dew given to our monster.
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_Fight/NodeMenuPanel/ButtonBag"));
    app.RunFrames(1, kFrame);
    // With the plain card used up, the bag holds the fine card and the dew, which puts the dew in
    // the second row.
    ASSERT_EQ(rowText("UI_FightUseItem", 1), listed(kDew, 3)) << "the wild side's use took none";
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_FightUseItem/ScrollView/Viewport/Content/Row1"));
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_FightUseItem/NodeInfo/Node/ButtonUse"));
    app.RunFrames(1, kFrame);
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_FightChooseMonster/NodeItem/Content/Row0/Node/ButtonSure"));
    ASSERT_EQ(Fight().GetFMInfoById(kOurs)->curChooseId, kDew);
    nextRound({BattleRecord::Item(kOurs, kDew, kOurs)});
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_Fight/NodeMenuPanel/ButtonBag"));
    app.RunFrames(1, kFrame);
    EXPECT_EQ(rowText("UI_FightUseItem", 1), listed(kDew, 2));
    // The entries are id and count: the single plain card is gone, both fine cards are left, and
    // of the three dews one was used.
    EXPECT_EQ(ItemModule::ListItemInfoToString(game->roleInfo->listItemInfo), "20042_2|20011_2");
}

TEST_F(PlaybackTest, RefusedChoicesOpenTheSameRoundsChoosingAgain) {
    Start();
    const int32_t round = Fight().curRound;
    // With one monster of ours on the field, its choice completes the round's choosing, so the
    // state moves on at once.
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_Fight/NodeMenuPanel/ButtonRunAway"));
    ASSERT_EQ(Fight().curFightState, FightState::ChooseFinish);
    EventCenter::BroadCast(EventListenerType::FightChoiceRefused);
    EXPECT_EQ(Fight().curFightState, FightState::Choose);
    // The refusal opens the choosing again without counting a new round, and the earlier choice is
    // wiped so that the monster can be given another.
    EXPECT_EQ(Fight().curRound, round);
    EXPECT_EQ(Fight().GetFMInfoById(kOurs)->curChooseId, -1) << "chosen anew";
}

TEST_F(PlaybackTest, TheBagGivesAnHpItemToTheMonsterChosenForIt) {
    ItemInfo potion;
    potion.Init(20011, 2, "");
    game->roleInfo->listItemInfo = {potion};
    // The monster enters wounded, at 20 hp, with the maximum of 40 that Monster writes; the tile
    // below shows the two as "20/40".
    Start({{kOurs, kPuffkit, kLocal, 0, 0, 1, 20}});
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_Fight/NodeMenuPanel/ButtonBag"));
    app.RunFrames(1, kFrame);
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_FightUseItem/NodeInfo/Node/ButtonUse"));
    app.RunFrames(1, kFrame);
    // The wounded monster's team-slot tile gives the item as its confirm button does.
    const engine::Node* tile =
        canvas->Find("UI_FightChooseMonster/NodeItem/Content/Row0/Node/ImageIcon/Item_UIFightMonster");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Find("TextHp")->GetComponent<engine::Text>()->GetText(), "20/40");
    engine::test::ClickAt(engine::test::CenterOf(*tile));
    // The choice holds the item in curChooseId and the receiving monster's id, "11", in
    // curChooseInfo.
    EXPECT_EQ(Fight().GetFMInfoById(kOurs)->curChooseId, 20011);
    EXPECT_EQ(Fight().GetFMInfoById(kOurs)->curChooseInfo, std::to_string(kOurs));
    EXPECT_EQ(Fight().curFightState, FightState::ChooseFinish);

    // The record of that item heals the monster on the field, bar and all.
    PlayRound(Picture({{kOurs, kPuffkit, kLocal, 0, 0, 1, 20}}, {{kWild, kPuffkit, 0, 1, 0, -1}}),
              {BattleRecord::Item(kOurs, 20011, kOurs)});
    EXPECT_EQ(dialogs.front(),
              "我方" + Name(kPuffkit) + "使用物品" + Text(tables->GetItemInfoJsonItemById(20011)->idL_name));
    EXPECT_EQ(Hp(kOurs), 40) << "50 restored, kept at the maximum";
}

// A fallen monster of ours opens the forced switch screen: no close button, the fallen one without
// a button, the one on the bench with one; its pick goes to the server.
TEST_F(PlaybackTest, TheForcedSwitchScreenSendsThePickedReplacement) {
    const std::vector<Entry> ours = {{kOurs, kPuffkit, kLocal, 0, 0, 1, 0},
                                     {kWaiting, kRipplet, kLocal, 0, 1, 0}};
    Start(ours);
    Fight().SwitchFightState(FightState::ChooseSwitchMonster);
    app.RunFrames(1, kFrame);
    const engine::Node* screen = canvas->FindChild("UI_FightSwitchMonster");
    ASSERT_TRUE(screen && screen->IsActiveSelf());
    EXPECT_FALSE(screen->Find("ButtonBack")->IsActiveSelf()) << "a replacement must be chosen";
    const engine::Node* content = screen->Find("NodeItem/Content");
    ASSERT_GE(content->ChildCount(), 2u);
    EXPECT_FALSE(content->Child(0)->Find("Node/ButtonFight")->IsActiveSelf()) << "the fallen one";
    EXPECT_TRUE(content->Child(1)->Find("Node/ButtonFight")->IsActiveSelf()) << "the one on the bench";
    EXPECT_FALSE(content->Child(2)->Find("Node")->IsActiveSelf()) << "an empty slot";
    // Each monster in its team-slot tile; a click on the fallen one's tile chooses nothing.
    const engine::Node* bench = content->Child(1)->Find("Node/ImageIcon/Item_UIFightMonster");
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->Find("Item_Monster/ImgIcon")->GetComponent<engine::Image>()->Sprite(),
              tables->GetMonsterInfoJsonItemById(kRipplet)->iconName);
    EXPECT_EQ(bench->Find("TextHp")->GetComponent<engine::Text>()->GetText(),
              content->Child(1)->Find("Node/TextHp")->GetComponent<engine::Text>()->GetText());
    // The fallen one is clicked first, while the screen is still open, so the unchanged state
    // shows that the click was ignored. The click on the bench tile below then closes the screen.
    engine::test::ClickAt(
        engine::test::CenterOf(*content->Child(0)->Find("Node/ImageIcon/Item_UIFightMonster")));
    EXPECT_EQ(Fight().curFightState, FightState::ChooseSwitchMonster);
    engine::test::ClickAt(engine::test::CenterOf(*bench));
    // The pick is kept on the entry of the fallen monster and names the one that takes its place.
    // The state then waits for the other side, and the model changes when a Replace record is
    // played.
    EXPECT_EQ(Fight().GetFMInfoById(kOurs)->curChooseSwitchId, kWaiting);
    EXPECT_EQ(Fight().curFightState, FightState::WaitOtherSwitchMonster);
    EXPECT_FALSE(screen->IsActiveSelf());
}

TEST_F(PlaybackTest, TheForcedSwitchCountdownTurnsTheAutomaticModeOnToPick) {
    const std::vector<Entry> ours = {{kOurs, kPuffkit, kLocal, 0, 0, 1, 0},
                                     {kWaiting, kRipplet, kLocal, 0, 1, 0}};
    Start(ours);
    Fight().SwitchFightState(FightState::ChooseSwitchMonster);
    // The forced switch has the same countdown as a choice in the arena, here in a wild battle.
    // Our first monster is down, so 12 is the one the automatic mode can pick.
    Step(UI_Fight::kChooseCountDown + 0.5f);
    EXPECT_TRUE(Fight().isAutoChoose);
    EXPECT_EQ(Fight().GetFMInfoById(kOurs)->curChooseSwitchId, kWaiting);
    EXPECT_EQ(Fight().curFightState, FightState::WaitOtherSwitchMonster);
}

TEST_F(PlaybackTest, ACaughtMonsterIsGreetedOverTheResult) {
    // Stands for the caught monster as the player owns it, under the new id 77. It has to be in
    // the player's list before the event below names that id, since the greeting shows its name.
    const std::string text = *Monster({77, kPuffkit, kLocal, 0, 1, 0}).fightMonsterData;
    auto caught = std::make_unique<MonsterInfo>();
    caught->InitByFight(game->roleInfo.get(), text.substr(0, text.find('#')));
    game->roleInfo->listMonsterInfo.push_back(std::move(caught));

    const FightData picture = Start();
    const int before = roundsFinished;
    // Round, finish and the caught monster's id are all broadcast before the first frame. The
    // finish must not come before the round, which would clear it; the result and the greeting are
    // then both up once the playback is over.
    EventCenter::BroadCast(EventListenerType::UpdateFightRoundData, picture,
                           std::vector<std::string>{BattleRecord::Catch(kOurs, -1, true)});
    FightFinish_S2C finish;
    finish.code = 1;
    finish.finishType = static_cast<int32_t>(FinishType::catchMonster);
    EventCenter::BroadCast(EventListenerType::UpdateFightFinishData, finish);
    EventCenter::BroadCast(EventListenerType::UpdateFightCatchMonsterId, 77);
    ASSERT_TRUE(StepUntil([&] { return roundsFinished > before; }, 40));
    EXPECT_TRUE(ResultShown());
    const engine::Node* greeting = canvas->FindChild("UI_MonsterNewInfo");
    ASSERT_TRUE(greeting && greeting->IsActiveSelf());
    const engine::Node* name = greeting->Find("Item_PanelMonster/TextName");
    ASSERT_NE(name, nullptr);
    // The label may hold more than the name, so the name is searched for within it.
    EXPECT_NE(name->GetComponent<engine::Text>()->GetText().find(Name(kPuffkit)), std::string::npos);
    EXPECT_FALSE(canvas->Find("FightFinishUI/Panel/NodeWin")->IsActiveSelf())
        << "a catch shows neither panel";
    EXPECT_FALSE(canvas->Find("FightFinishUI/Panel/NodeLose")->IsActiveSelf());
}

TEST_F(PlaybackTest, AResumeAfterAnAbsenceTurnsTheAutomaticModeOffAndOneThatFoundTheEndLeaves) {
    const FightData picture = Picture({{kOurs, kPuffkit, kLocal, 0, 0, 1}}, {{kWild, kPuffkit, 0, 1, 0, -1}},
                                      FightState::Choose, 4);
    Start();
    Fight().ChangeAutoChoose(); // picks at once and sends the round's choice
    ASSERT_TRUE(Fight().isAutoChoose);
    // The flag true comes with a picture to resume from: the battle goes on in the picture's state
    // and round, 4 instead of the 1 it was entered with, and the player chooses by hand again.
    EventCenter::BroadCast(EventListenerType::UpdateConnectAgain, true, picture);
    EXPECT_FALSE(Fight().isAutoChoose);
    EXPECT_EQ(Fight().curFightState, FightState::Choose);
    EXPECT_EQ(Fight().curRound, 4) << "the record's round";

    // The flag false means that the battle is over, so the empty record is not entered. The stage
    // is cleared instead: the battle screen is hidden, the monster controllers are dropped and the
    // world side is called once.
    EventCenter::BroadCast(EventListenerType::LogicConnectAgain, false, FightData{});
    EXPECT_EQ(backToWorld, 1);
    EXPECT_FALSE(Fight().nodeFightUI->IsActiveSelf());
    EXPECT_TRUE(Fight().listFMCtrl.empty());
    app.RunFrames(1, kFrame);
    const engine::Node* tip = canvas->FindChild("Item_ClickTips");
    ASSERT_TRUE(tip && tip->IsActiveSelf());
    EXPECT_EQ(tip->GetComponentInChildren<engine::Text>()->GetText(), "在您暂离游戏期间，战斗已结束。");
}

} // namespace
