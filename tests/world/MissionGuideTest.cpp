/*
 * Plays through the world scene with a running client and server to test the mission list on the
 * main screen and the hint laid over it. Tests enter the world under an account, let time pass
 * with Walk, feed in clicks, keys and touches, and compare the screen with the mission data behind
 * it. For a later stage of the guide, a test changes the stored role while the server is down and
 * logs in again. Steps within a test build on each other, so their order matters.
 */
#include "WorldFixture.h"

#include "app/GameManager.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "features/MissionInfo.h"
#include "net/session/ClientMonsterModule.h"
#include "server/storage/Database.h"
#include "server/storage/Statement.h"
#include "world/GameController.h"
#include "world/GuideModule.h"
#include "world/RoleController.h"
#include "world/ui/GameUI.h"
#include "world/ui/Item_UIGame_Mission.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int32_t kHealTask = 4;       // daily: heal once
constexpr int32_t kFirstStory = 10001; // beat three wild monsters

// The main screen's mission page and the first-steps guide over it, in the world scene.
class MissionGuideTest : public WorldFixture {
protected:
    // Needs the world scene to be up, as the result is used at once.
    static GameUI& MainScreen() { return *dynamic_cast<GameUI*>(World().sc_UIGame()); }
    static std::vector<int32_t> RowIds() {
        std::vector<int32_t> ids;
        for (const Item_UIGame_Mission* row : MainScreen().listItemMission)
            ids.push_back(row->Data()->id);
        return ids;
    }
    // The ids in the order the mission data gives them; comparing them with RowIds() checks both
    // which rows are shown and how they are sorted.
    static std::vector<int32_t> ExpectedIds() {
        std::vector<int32_t> ids;
        for (const MissionItemData* mission : Game().missionInfo->GetMainScreenMissions())
            ids.push_back(mission->id);
        return ids;
    }
    // Null when the role does not hold the mission, which the guide test uses to see that a
    // claimed one is gone.
    static const MissionItemData* Mission(int32_t id) { return Game().missionInfo->GetItemDataById(id); }
    engine::Node* Hint() { return Client().Shown("UI_Guide"); }
    static engine::Rect RectOf(const engine::Node& node) {
        return node.GetComponent<engine::RectTransform>()->CanvasRect();
    }
    // Changes the role's save while the server is down, then logs in again.
    void EditSaveAndReturn(const std::string& account, const std::string& sql) {
        // Taken first, while the client is still logged in.
        const int32_t roleId = Game().id_info;
        StopClient();
        StopServer();
        {
            // The inner block closes the database again before the server starts and opens it.
            server::Database db(m_DbPath.string());
            // The statement's first placeholder takes the role's id; the callers write their other
            // values into the text.
            db.Prepare(sql).Bind(1, roleId).Run();
        }
        StartServer();
        LogInToWorld(account);
    }
    // The mission tab, already chosen: a press there changes nothing and walks nowhere. The hint
    // passes presses on to what is below it.
    engine::Vec2 OnTheMissionTab() {
        return engine::test::CenterOf(*Client().Shown("UI_Game")->Find("NodeMission/PageMenu/0"));
    }
    // As the window feeds a click: through the input state, which the hint watches.
    void PressMouseAt(engine::Vec2 position) {
        // Press and release each get a frame of their own, so both are seen as separate changes.
        engine::Input::PressMouse(0, position);
        Client().Frame();
        engine::Input::ReleaseMouse(0, position);
        Client().Frame();
    }
    void Press(engine::Key key) {
        engine::Input::PressKey(key);
        Client().Frame();
        engine::Input::ReleaseKey(key);
        Client().Frame();
    }
};

TEST_F(MissionGuideTest, TheMissionPageListsOpenMissionsClaimableFirstAndItsRowsGoOrClaim) {
    EnterWorld("mlist1");
    ASSERT_FALSE(RowIds().empty());
    EXPECT_EQ(RowIds(), ExpectedIds());
    EXPECT_EQ(RowIds().front(), kFirstStory);
    EXPECT_EQ(MainScreen().GetMainMissionItem(), MainScreen().listItemMission.front());
    engine::Node* content = Client().Shown("UI_Game")->Find("NodeMission/ScrollViewMission/Viewport/Content");
    const auto rows = static_cast<float>(RowIds().size());
    // Each row takes 80 and a gap of 5, so four rows make a content height of 340.
    EXPECT_EQ(content->GetComponent<engine::RectTransform>()->SizeDelta().y, rows * 80 + rows * 5);

    // The story mission's row walks to the nearest wild group.
    ASSERT_TRUE(ClickNode(MainScreen().listItemMission.front()->GetNode()));
    EXPECT_TRUE(Avatar().isAutoMove);
    // Stops the walk that the click began, so the avatar stays put for the rest of the test.
    Avatar().ResetAutoMove();

    // Healing is what the daily task counts. The new state comes back from the server, so the test
    // has to wait for it.
    ClientMonsterModule::Instance().RestoreAllMonster_C2S();
    ASSERT_TRUE(Client().WaitFor([] { return Mission(kHealTask)->state == MissionInfo::kStateClaimable; }));
    EXPECT_EQ(RowIds(), ExpectedIds());
    ASSERT_EQ(RowIds().front(), kHealTask) << "the claimable task comes first";
    const engine::Node& healRow = *MainScreen().listItemMission.front()->GetNode();
    EXPECT_EQ(healRow.Find("TextName")->GetComponent<engine::Text>()->GetColor(),
              *engine::Color::FromHex("#26E733"));
    // The same click that made the story row walk now claims, because this row's mission is
    // claimable.
    ASSERT_TRUE(ClickNode(MainScreen().listItemMission.front()->GetNode()));
    ASSERT_TRUE(Client().WaitFor([] { return Mission(kHealTask)->state == MissionInfo::kStateRewarded; }));
    ASSERT_TRUE(Client().WaitFor([this] { return Client().Shown("UI_Reward") != nullptr; }));
    const std::vector<int32_t> after = RowIds();
    EXPECT_EQ(after, ExpectedIds());
    EXPECT_EQ(std::count(after.begin(), after.end(), kHealTask), 0) << "a taken task leaves the list";
    // The same content node is still in use, so its children must have shrunk along with the list.
    EXPECT_EQ(content->ChildCount(), RowIds().size()) << "surplus rows go back to the pool";
}

TEST_F(MissionGuideTest, TheHintFramesTheStoryRowWhenIdleGoesAtAnyPressAndComesBack) {
    EnterWorld("guide1");
    // The avatar stands still while these frames run. The hint is due after more than 1.5 and at
    // most 2 seconds, so the two waits close in on the limit from both sides.
    Walk(1.5f);
    EXPECT_EQ(Hint(), nullptr) << "not idle long enough";
    Walk(0.5f);
    ASSERT_NE(Hint(), nullptr);
    const Item_UIGame_Mission& row = *MainScreen().GetMainMissionItem();
    const std::string text = Hint()->Find("Text")->GetComponent<engine::Text>()->GetText();
    EXPECT_NE(text.find(row.ShownName()), std::string::npos) << text;
    // The step shown is id_guide plus one: 0 reads as 1/3 here, and 1 reads as 2/3 in the next
    // test.
    EXPECT_NE(text.find("1/3"), std::string::npos) << text;
    const engine::Rect target = RectOf(*row.GetNode());
    std::vector<engine::Rect> masks;
    for (const auto& mask : Hint()->Find("NodeMask")->Children())
        masks.push_back(RectOf(*mask));
    ASSERT_EQ(masks.size(), 4u);
    // The four masks touch the row at its low x, high y, high x and low y edges in turn, each to
    // within half a unit.
    EXPECT_NEAR(masks[0].Max().x, target.Min().x, 0.5f);
    EXPECT_NEAR(masks[1].Min().y, target.Max().y, 0.5f);
    EXPECT_NEAR(masks[2].Min().x, target.Max().x, 0.5f);
    EXPECT_NEAR(masks[3].Max().y, target.Min().y, 0.5f);
    for (const engine::Rect& mask : masks)
        EXPECT_FALSE(mask.Contains(target.Center())) << "the row stays lit";
    // Together the masks cover the corners of the screen.
    const engine::Rect screen = RectOf(*Hint());
    for (engine::Vec2 corner : {screen.Min(), screen.Max(), engine::Vec2{screen.x, screen.Max().y},
                                engine::Vec2{screen.Max().x, screen.y}})
        EXPECT_TRUE(std::any_of(masks.begin(), masks.end(),
                                [&](const engine::Rect& m) { return m.Contains(corner); }));

    Press(engine::Key::Escape);
    EXPECT_EQ(Hint(), nullptr);
    // The press has set the idle time back, so the full wait is needed again.
    Walk(1.5f);
    EXPECT_EQ(Hint(), nullptr);
    Walk(0.5f);
    ASSERT_NE(Hint(), nullptr) << "back after the next idle spell";
    PressMouseAt(OnTheMissionTab());
    EXPECT_EQ(Hint(), nullptr) << "a click sends it away too";
    Walk(2);
    ASSERT_NE(Hint(), nullptr);
    engine::Input::BeginTouch(3, OnTheMissionTab());
    Client().Frame();
    engine::Input::EndTouch(3, OnTheMissionTab());
    Client().Frame();
    EXPECT_EQ(Hint(), nullptr) << "and so does a touch";

    // Never during a battle.
    World().SwitchGameState(GameState::Fighting);
    // Longer than the hint needs, so its absence comes from the battle and not from too short a
    // wait.
    Walk(3);
    EXPECT_EQ(Hint(), nullptr);
    World().SwitchGameState(GameState::Game);

    // A button under the hint gets its click as the hint goes; an open screen or a walk keeps
    // the idle clock at zero.
    Walk(2);
    ASSERT_NE(Hint(), nullptr);
    PressMouseAt(engine::test::CenterOf(*Client().Shown("UI_Game")->Find("NodeButtons/BtnBag")));
    ASSERT_NE(Client().Shown("UI_Bag"), nullptr);
    EXPECT_EQ(Hint(), nullptr);
    Walk(3);
    EXPECT_EQ(Hint(), nullptr);
    ASSERT_TRUE(Client().Click("UI_Bag/BtnClose"));
    World().GoByMissionType(MissionType::KillWildMonster, 0);
    ASSERT_TRUE(Avatar().isAutoMove);
    Walk(0.5f);
    // Exactly zero, not merely below the limit: the walk keeps holding the clock back.
    EXPECT_EQ(GuideModule::Instance()->diffTime, 0);
    ASSERT_TRUE(WalkUntil([] { return !Avatar().isAutoMove; }, 30));
    EXPECT_EQ(Hint(), nullptr);
    // The idle time counts from the end of the walk, so the hint is there after the usual two
    // seconds.
    Walk(2);
    EXPECT_NE(Hint(), nullptr);
}

TEST_F(MissionGuideTest, TheGuideAdvancesOnceItsMissionIsClaimedAndEndsAfterTheLastStep) {
    EnterWorld("guide2");
    // With this state the mission is claimable on return, so a click on its row takes the reward
    // instead of walking.
    EditSaveAndReturn("guide2", "UPDATE missions SET state = 2 WHERE role_id = ? AND mission_id = 10001");
    ASSERT_EQ(RowIds().front(), kFirstStory);
    ASSERT_EQ(Game().otherInfo.id_guide, 0);
    ASSERT_TRUE(ClickNode(MainScreen().listItemMission.front()->GetNode()));
    ASSERT_TRUE(Client().WaitFor([] { return Game().otherInfo.id_guide == 1; }));
    // A claimed story mission leaves the data and the next id takes its place, here 10002 after
    // 10001. The daily task in the first test stays, marked as rewarded.
    EXPECT_EQ(Mission(kFirstStory), nullptr);
    EXPECT_NE(Mission(kFirstStory + 1), nullptr);
    // The reward screen has to go first, because an open screen keeps the idle clock at zero.
    ASSERT_TRUE(Client().Click("UI_Reward/BtnClose"));
    Walk(2);
    ASSERT_NE(Hint(), nullptr);
    const std::string text = Hint()->Find("Text")->GetComponent<engine::Text>()->GetText();
    EXPECT_NE(text.find("2/3"), std::string::npos) << text;
    EXPECT_EQ(MainScreen().GetMainMissionItem()->Data()->id, kFirstStory + 1);

    // The three steps are 0 to 2, so 3 means that the guide is over.
    EditSaveAndReturn("guide2", "UPDATE others SET id_guide = 3 WHERE role_id = ?");
    EXPECT_TRUE(GuideModule::Instance()->isGuideFinish);
    Walk(3);
    EXPECT_EQ(Hint(), nullptr) << "no hint after the last step";
}

} // namespace
