/*
 * Plays the mission screen against the server: rows are compared with the client's mission data,
 * and a task is taken from its go button through completion to its claimed reward. A recorder put
 * in place of the go action notes where each go button would lead. Server answers arrive over
 * later frames, so the tests wait on mission states or on row parts before they check anything
 * that depends on them. Rows are found by the name they show.
 */
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "features/MissionInfo.h"
#include "features/ui/Item_DailyMission.h"
#include "features/ui/UI_Mission.h"
#include "net/session/ClientMonsterModule.h"
#include "state/CommonClient.h"
#include "state/tiles/Item_Item.h"
#include "support/ModuleSessionFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kHealTask = 4; // daily: heal once, 2 of item 20011

class MissionRowTest : public ModuleSessionFixture {
protected:
    void TearDown() override {
        // The go action is static and outlives a test, while the recorders capture vectors local
        // to the test body. Clearing it first keeps the rest of the teardown from reaching a
        // vector that is gone.
        Item_DailyMission::SetGoAction(nullptr);
        ModuleSessionFixture::TearDown();
    }

    // Null while the manager holds no mission info. Looking the record up on each call lets a wait
    // see the state change.
    static const MissionItemData* Mission(int32_t id) {
        const MissionInfo* missions = GameManager::Instance()->missionInfo.get();
        return missions ? missions->GetItemDataById(id) : nullptr;
    }

    // A mission that has not arrived yet counts as not in the state, so this may be called
    // straight after entering the game.
    bool WaitForState(int32_t id, int32_t state) {
        return Client().WaitFor([&] { return Mission(id) && Mission(id)->state == state; });
    }

    // Looked up again each time: rows are pooled, so a refresh may show the mission on another row.
    static engine::Node* RowOf(const engine::Node& content, int32_t id) {
        // The mission must exist, since its record is dereferenced for the name. Inactive rows are
        // passed over because their text may belong to a mission shown earlier, and if two active
        // rows had the same name the first would win.
        const std::string name = CommonClient::GetMissionStrName(*Mission(id));
        for (const auto& row : content.Children())
            if (row->IsActiveSelf() && row->Find("TextName")->GetComponent<engine::Text>()->GetText() == name)
                return row.get();
        return nullptr;
    }

    // A mission with no active row gives false too, so a wait can run across a refresh. For that
    // reason each check that a part is hidden follows a wait that found another part of the same
    // row.
    static bool Shows(const engine::Node& content, int32_t id, const char* part) {
        const engine::Node* row = RowOf(content, id);
        return row && row->Find(part)->IsActiveSelf();
    }
};

TEST_F(MissionRowTest, TheDailyPageShowsTasksGiftsAndPointsAndClaimsThroughItsRows) {
    EnterGame();
    // State 1 is a task under way: its row offers the go button and no reward button.
    ASSERT_TRUE(WaitForState(kHealTask, 1));
    std::vector<MissionType> goes;
    Item_DailyMission::SetGoAction([&](MissionType type, int32_t) { goes.push_back(type); });
    PoolManager::Instance()->ShowUI<UI_Mission>("UI_Mission")->Init();
    engine::Node* screen = Client().Shown("UI_Mission");
    ASSERT_NE(screen, nullptr);
    const MissionInfo::DailyPanel panel = GameManager::Instance()->missionInfo->GetDailyPanel();
    const engine::Node& list = *screen->Find("NodeInfoPanel/NodeDaily/ScrollView/Viewport/Content");
    const auto& rows = list.Children();
    ASSERT_EQ(rows.size(), panel.tasks.size());
    EXPECT_EQ(screen->Find("NodeInfoPanel/NodeDaily/NodeWeek/ScrollView/Viewport/Content")->Children().size(),
              panel.weeklyGifts.size());
    // Rows follow the order of the panel's tasks, so the task's index is also its row's index. If
    // the task is missing, heal ends at the task count, which equals the row count, and the
    // assertion below stops the test before rows is indexed.
    size_t heal = 0;
    while (heal < panel.tasks.size() && panel.tasks[heal]->id != kHealTask)
        ++heal;
    ASSERT_LT(heal, rows.size());
    engine::Node& row = *rows[heal];
    EXPECT_EQ(row.Find("TextName")->GetComponent<engine::Text>()->GetText(),
              CommonClient::GetMissionStrName(*Mission(kHealTask)));
    EXPECT_TRUE(row.Find("ButtonGO")->IsActiveSelf());
    EXPECT_FALSE(row.Find("ButtonReward")->IsActiveSelf());
    const engine::Node& rewards = *row.Find("ScrollViewReward/Viewport/Content");
    ASSERT_EQ(rewards.ChildCount(), 1u) << "one reward: two of item 20011";
    EXPECT_EQ(rewards.Child(0)->GetComponent<Item_Item>()->id_item, 20011);
    // Rows are 200 apart in the list; the task's row is scrolled into view.
    screen->Find("NodeInfoPanel/NodeDaily/ScrollView")
        ->GetComponent<engine::ScrollRect>()
        ->ScrollBy({0, 200.0F * static_cast<float>(heal)});
    // With heal at 3 the list has moved by 600. A frame runs with the new scroll position before
    // the click is sent.
    Client().Frame();
    ASSERT_TRUE(engine::test::Click(row, "ButtonGO"));
    EXPECT_EQ(goes, std::vector<MissionType>{MissionType::Monster_Resume});
    EXPECT_NE(Client().Shown("UI_Mission"), nullptr) << "going to heal keeps the page open";

    // Healing is what the task asks for, so this completes it and the row changes from go to
    // reward once the server has answered.
    ClientMonsterModule::Instance().RestoreAllMonster_C2S();
    ASSERT_TRUE(Client().WaitFor([&] { return Shows(list, kHealTask, "ButtonReward"); }));
    EXPECT_FALSE(Shows(list, kHealTask, "ButtonGO"));
    const std::string dayPoints = "NodeInfoPanel/NodeDaily/NodeNumDaily/Text";
    // The points are already counted here, before the reward is claimed, so they come with
    // completing the task.
    EXPECT_EQ(screen->Find(dayPoints)->GetComponent<engine::Text>()->GetText(), "10");
    // The row is looked up again instead of using the reference from before the refresh, which may
    // now show another mission.
    ASSERT_TRUE(engine::test::Click(*RowOf(list, kHealTask), "ButtonReward"));
    ASSERT_TRUE(Client().WaitFor([&] { return Shows(list, kHealTask, "ImageRewarded"); }));
    EXPECT_FALSE(Shows(list, kHealTask, "ButtonReward"));
    EXPECT_EQ(RowOf(list, kHealTask)->Find("ScrollViewReward/Viewport/Content")->ChildCount(), 1u)
        << "a redraw replaces the reward tiles";
}

TEST_F(MissionRowTest, TheStoryAndSideTabsListTheirMissionsAndTheStoryGoClosesTheScreen) {
    EnterGame();
    ASSERT_TRUE(WaitForState(10001, 1));
    std::vector<std::pair<MissionType, int32_t>> goes;
    Item_DailyMission::SetGoAction([&](MissionType type, int32_t id_go) { goes.emplace_back(type, id_go); });
    ASSERT_NE(PoolManager::Instance()->ShowUI<UI_Mission>("UI_Mission"), nullptr);
    engine::Node* screen = Client().Shown("UI_Mission");
    ASSERT_NE(screen, nullptr);
    const std::vector<MissionItemData>& all = GameManager::Instance()->missionInfo->listMissionItemData;
    struct Tab {
        const char* button;
        const char* page;
        int32_t category;
    };
    // The tab's button, its page and the mission category go together: button 1 opens NodeStory
    // with category 1, button 2 opens NodeSide with category 2.
    for (const Tab& tab : {Tab{"1", "NodeStory", 1}, Tab{"2", "NodeSide", 2}}) {
        ASSERT_TRUE(Client().Click(std::string("UI_Mission/NodeInfoPanel/PageMenu/") + tab.button));
        EXPECT_FALSE(screen->Find("NodeInfoPanel/NodeDaily")->IsActiveSelf());
        engine::Node* content =
            screen->Find(std::string("NodeInfoPanel/") + tab.page + "/ScrollView/Viewport/Content");
        // Being active in the hierarchy needs every parent active as well, so this proves that the
        // page is open and not just that its content node is switched on.
        ASSERT_TRUE(content->IsActiveInHierarchy()) << tab.page;
        std::vector<std::string> names;
        for (const MissionItemData& mission : all)
            if (mission.mission_type == tab.category)
                names.push_back(CommonClient::GetMissionStrName(mission));
        std::vector<std::string> shown;
        // Hidden children are counted here, unlike in RowOf, so a spare row left under the content
        // would fail the comparison. The order must match the mission list as well.
        for (const auto& row : content->Children())
            shown.push_back(row->Find("TextName")->GetComponent<engine::Text>()->GetText());
        // Two empty lists would compare equal, so the category must have missions for the next
        // check to mean anything.
        EXPECT_FALSE(names.empty()) << tab.page;
        EXPECT_EQ(shown, names) << tab.page;
    }

    // The first story mission beats wild monsters: its go leaves the screen.
    ASSERT_TRUE(Client().Click("UI_Mission/NodeInfoPanel/PageMenu/1"));
    // The loop ended on the side tab, hence the click back to the story page before its first row
    // is used.
    engine::Node& first = *screen->Find("NodeInfoPanel/NodeStory/ScrollView/Viewport/Content")->Child(0);
    ASSERT_TRUE(engine::test::Click(first, "ButtonGO"));
    EXPECT_EQ(goes, (std::vector<std::pair<MissionType, int32_t>>{{MissionType::KillWildMonster, 3}}));
    // The recorder closes nothing itself, so the screen was closed by the code around the go
    // action.
    EXPECT_EQ(Client().Shown("UI_Mission"), nullptr);
}

} // namespace
