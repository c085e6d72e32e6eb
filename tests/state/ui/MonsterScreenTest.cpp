/*
 * Plays the monster screen through a client session: selection, team changes, decomposing,
 * promotion, experience items, release and scrolling. A case first puts monsters, items and money
 * into the save, then enters the game and opens the screen, because the client shows what it
 * received on entering. Clicks send requests, and their effect on the role arrives later, so the
 * checks wait for a condition or a log line before they read the role or the labels. Refusals show
 * up as tips or as a notice that must be closed.
 */
#include "ScreenFixture.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/ui/RecycledGrid.h"
#include "engine/ui/Text.h"
#include "net/session/ClientArenaModule.h"
#include "state/ItemModule.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_Monster.h"
#include "state/ui/Item_PanelMonster.h"
#include "state/ui/Item_UIMonster.h"
#include "state/ui/UI_Monster.h"

#include <gtest/gtest.h>

namespace {

// Promotion from three stars to four costs six of these, and decomposing a monster gives some
// back.
constexpr int32_t kStarSand = 20111;
// Serves as the item that does not pay for a promotion: holding one leaves the cost at 0/6.
constexpr int32_t kSealCard = 20041;

class MonsterScreenTest : public ScreenFixture {
protected:
    // Needs a running game, so EnterGame comes first. One frame passes before the screen is handed
    // out, so that tests read it after an update.
    UI_Monster& OpenMonsterScreen() {
        UI_Monster* screen = PoolManager::Instance()->ShowUI<UI_Monster>("UI_Monster");
        EXPECT_NE(screen, nullptr);
        Client().Frame();
        return *screen;
    }

    engine::Node& Screen() { return *Client().Shown("UI_Monster"); }
    // Gathered anew at each call, since the grid makes cells only for the rows in view. Using the
    // index as the slot number relies on the list standing at its top.
    std::vector<engine::Node*> Slots() { return ShownChildren(*Screen().Find("ScrollSlots/Content")); }
    std::vector<engine::Node*> TeamTiles() { return ShownChildren(*Screen().Find("NodeTeam")); }

    // Clicks the collection slot as the player would.
    void ChooseSlot(int slot) { ASSERT_TRUE(Press(*Slots().at(slot)->Find("Item_Monster"))); }
    bool ClickPanel(const std::string& path) {
        return Client().Click("UI_Monster/Item_PanelMonster/" + path);
    }
    // A wrong path gives TextAt's "<no ...>" text, which makes the comparison fail with the path
    // in its message.
    std::string PanelText(const std::string& path) {
        return TextAt("UI_Monster", "Item_PanelMonster/" + path);
    }

    // Both the state and the place must match, since a place number alone does not prove
    // membership. A monster that is gone counts as not in the team, so this can be polled.
    bool InTeamAt(int32_t id, int32_t place) const {
        const MonsterInfo* monster = Monster(id);
        return monster && monster->state == MonsterState::Fight && monster->num_state == place;
    }
    // Waits for the healing answer: every request sent before it has been answered too.
    void Settle() {
        // Counted before the request goes out, so that an earlier healing answer in the log cannot
        // end the wait.
        const int before = m_Log->Count(LogLevel::Info, "客户端收到，恢复所有精灵成功");
        ClientMonsterModule::Instance().RestoreAllMonster_C2S();
        ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，恢复所有精灵成功", before));
    }
};

TEST(MonsterTileTest, StarPicturesAndLightFollowTheRules) {
    struct Case {
        int32_t stars;
        const char* sprite;
        int count;
    };
    // Stars come in groups of five, and a new group changes the picture and starts again from one:
    // 5 is five yellow stars, 6 is one red star, and 7 gives 7 - 5 = 2 red ones.
    for (const Case& c : {Case{1, "star_yellow", 1}, Case{5, "star_yellow", 5}, Case{6, "star_red", 1},
                          Case{7, "star_red", 2}, Case{10, "star_red", 5}, Case{15, "star_diamond", 5}}) {
        EXPECT_EQ(Item_Monster::StarSpriteName(c.stars), c.sprite) << c.stars;
        EXPECT_EQ(Item_Monster::StarPictureCount(c.stars), c.count) << c.stars;
    }
    MonsterInfo fallen;
    fallen.curHp = 0;
    // A default entry is enough: the light depends on the list not being empty. Zero health
    // outranks it, so the light is red first and yellow only once health returns.
    fallen.listAbState.push_back({});
    EXPECT_EQ(Item_Monster::LightSpriteName(fallen), "monster_light_red");
    fallen.curHp = 5;
    EXPECT_EQ(Item_Monster::LightSpriteName(fallen), "monster_light_yellow");
    fallen.listAbState.clear();
    EXPECT_EQ(Item_Monster::LightSpriteName(fallen), "monster_light_greed");
}

TEST_F(MonsterScreenTest, TheListShowsTheCollectionAndThePanelFollowsTheSelection) {
    // The last two arguments are level 12 and three stars. The monster lands in slot 1, behind the
    // starter in slot 0.
    const int32_t second = AddMonsters(21, 1, 12, 3)[0];
    EnterGame();
    OpenMonsterScreen();
    ASSERT_EQ(Slots().size(), static_cast<size_t>(UI_Monster::kSlotCount));
    EXPECT_EQ(TextAt("UI_Monster", "Item_TopMoney/NodeGold/TextNum"), std::to_string(Role().gold));
    EXPECT_EQ(PanelText("TextLevel"), "Lv 5") << "the starter is selected first";
    // The starter is in the team, so the panel offers only to take it out. For slot 1, which is
    // outside the team, it offers to put it in.
    EXPECT_TRUE(Screen().Find("Item_PanelMonster/BtnDown")->IsActiveSelf());
    EXPECT_FALSE(Screen().Find("Item_PanelMonster/BtnUp")->IsActiveSelf());

    ChooseSlot(1);
    EXPECT_EQ(PanelText("TextLevel"), "Lv 12");
    EXPECT_TRUE(Screen().Find("Item_PanelMonster/BtnUp")->IsActiveSelf());
    // Two monsters fill slots 0 and 1. The press on slot 5 does land, but the panel must keep the
    // monster chosen before.
    ChooseSlot(5);
    EXPECT_EQ(PanelText("TextLevel"), "Lv 12") << "an empty slot is not selected";
    EXPECT_FALSE(Slots()[2]->Find("Item_Monster/ImgIcon")->IsActiveSelf());
    // Star nodes count from zero, so three stars light Star0 to Star2 and leave Star3 dark.
    EXPECT_EQ(Slots()[1]->Find("Item_Monster/NodeStar/Star2")->IsActiveSelf(), true);
    EXPECT_EQ(Slots()[1]->Find("Item_Monster/NodeStar/Star3")->IsActiveSelf(), false);
    EXPECT_TRUE(Slots()[0]->Find("Item_Monster/ImgTeam")->IsActiveSelf());
    EXPECT_FALSE(Slots()[1]->Find("Item_Monster/ImgTeam")->IsActiveSelf());

    ASSERT_TRUE(Client().Click("UI_Monster/BtnLeft"));
    EXPECT_EQ(PanelText("TextLevel"), "Lv 5");
    ASSERT_TRUE(Client().Click("UI_Monster/BtnLeft"));
    EXPECT_EQ(PanelText("TextLevel"), "Lv 5") << "nothing left of the first slot";

    // The pages: race values with their total, individual values in the hexagon's order.
    const MonsterInfo& starter = *Monster(StarterId());
    ASSERT_TRUE(ClickPanel("NodeTab/Tab2"));
    EXPECT_TRUE(Screen().Find("Item_PanelMonster/Page2")->IsActiveSelf());
    EXPECT_FALSE(Screen().Find("Item_PanelMonster/Page0")->IsActiveSelf());
    const RaceInfo& race = starter.raceInfo;
    EXPECT_EQ(
        PanelText("Page2/TextSum"),
        std::to_string(static_cast<int>(race.hp + race.att + race.def + race.satt + race.sdef + race.speed)));
    ASSERT_TRUE(ClickPanel("NodeTab/Tab3"));
    // The hexagon's order is not the order of the race sum above: speed stands at 3 and satt at 5,
    // where a plain listing would have them the other way round.
    EXPECT_EQ(PanelText("Page3/NodeAttr/Attr3/TextNum"), std::to_string(starter.attr.speed));
    EXPECT_EQ(PanelText("Page3/NodeAttr/Attr5/TextNum"), std::to_string(starter.attr.satt));
    EXPECT_EQ(PanelText("Page3/TextSum"), std::to_string(starter.GetSumAttr()));
    ASSERT_TRUE(ClickPanel("NodeTab/Tab0"));
    EXPECT_EQ(PanelText("Page0/TextHp"), std::to_string(starter.curHp) + "/" + std::to_string(starter.maxHp));
    // The expected text is the word for "none".
    EXPECT_EQ(PanelText("Page0/TextCharacteristic"), "无");
    EXPECT_EQ(PanelText("Page0/NodeStat/Stat0/TextNum"), std::to_string(starter.maxHp));
    (void)second;
}

TEST_F(MonsterScreenTest, TeamChangesThroughThePanelAndTheirRefusals) {
    // The starter holds place 0, so five of the six fill the team and the sixth is left over to be
    // refused.
    const std::vector<int32_t> spare = AddMonsters(21, 6);
    EnterGame();
    OpenMonsterScreen();

    // The starter is still alone in the team, and the last member may not leave.
    ASSERT_TRUE(ClickPanel("BtnDown"));
    EXPECT_TRUE(Client().TipAdded("至少派出1只精灵出战"));

    // Slot n holds spare[n - 1] and takes place n. Each round waits for its reply, so the next
    // monster is added to a team that already has the one before.
    for (int slot = 1; slot <= 5; ++slot) {
        ChooseSlot(slot);
        ASSERT_TRUE(ClickPanel("BtnUp"));
        ASSERT_TRUE(Client().WaitFor([&] { return InTeamAt(spare[slot - 1], slot); })) << slot;
    }
    EXPECT_EQ(TeamTiles().size(), 6u);
    EXPECT_NE(TextAt("UI_Monster", "NodeTeam/Item_UIFightMonster/TextHp"), "");
    // The seventh monster, spare[5], meets a full team of six.
    ChooseSlot(6);
    ASSERT_TRUE(ClickPanel("BtnUp"));
    EXPECT_TRUE(Client().TipAdded("出战队列已满"));

    ChooseSlot(3);
    ASSERT_TRUE(ClickPanel("BtnDown"));
    // Leaving is seen on the monster first. Settle then lets outstanding answers arrive before the
    // team list is counted.
    ASSERT_TRUE(Client().WaitFor([&] { return Monster(spare[2])->state != MonsterState::Fight; }));
    Settle();
    EXPECT_EQ(Role().listFightMonsterInfo.size(), 5u);
    EXPECT_TRUE(Screen().Find("Item_PanelMonster/BtnUp")->IsActiveSelf())
        << "the panel redraws from the reply";
}

TEST_F(MonsterScreenTest, DraggingATeamTileOntoAnotherSwapsTheirPlaces) {
    const int32_t second = AddMonsters(21, 1)[0];
    EnterGame();
    OpenMonsterScreen();
    ChooseSlot(1);
    ASSERT_TRUE(ClickPanel("BtnUp"));
    ASSERT_TRUE(Client().WaitFor([&] { return InTeamAt(second, 1); }));

    // Dragging an empty place moves nothing and sends nothing.
    std::vector<engine::Node*> team = TeamTiles();
    // Positions are taken before any drag, because the tiles move later while these points must
    // keep naming the places.
    const engine::Vec2 first = engine::test::CenterOf(*team[0]);
    const engine::Vec2 placeOne = engine::test::CenterOf(*team[1]);
    const engine::Vec2 empty = engine::test::CenterOf(*team[4]);
    ASSERT_TRUE(engine::test::Drag(*team[4], first - empty));
    // Nothing should have changed, and that can only be judged after a round trip: a swap sent by
    // mistake would have been answered by now.
    Settle();
    EXPECT_TRUE(InTeamAt(StarterId(), 0));

    // Released away from every place: the tile goes home.
    ASSERT_TRUE(engine::test::Drag(Screen(), "NodeTeam/Item_UIFightMonster", {0, 200}));
    EXPECT_EQ(engine::test::CenterOf(*TeamTiles()[0]).x, first.x);
    Settle();
    EXPECT_TRUE(InTeamAt(StarterId(), 0));

    // The path finds the first team tile, and the offset carries its centre onto the second place.
    ASSERT_TRUE(engine::test::Drag(Screen(), "NodeTeam/Item_UIFightMonster", placeOne - first));
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，修改队伍位置成功"));
    ASSERT_TRUE(Client().WaitFor([&] { return InTeamAt(second, 0) && InTeamAt(StarterId(), 1); }));
    // The slide's full time plus one frame, so the tile is read at rest.
    Client().Advance(UI_Monster::kSwapSeconds + SessionHarness::FrameSeconds);
    // The swap moves the tiles but not their order under the parent: child 0 is still the same
    // node, now standing at place one.
    EXPECT_NEAR(engine::test::CenterOf(*TeamTiles()[0]).x, placeOne.x, 1) << "slid to the other place";

    // A click on a team tile selects its monster in the list.
    ChooseSlot(0);
    // Slot 0 was chosen just before so that the change shows. The first place now holds the second
    // monster, which has index 1 in the list.
    engine::test::ClickAt(first);
    EXPECT_EQ(Screen().GetComponent<UI_Monster>()->curChooseIndex, 1);
}

TEST_F(MonsterScreenTest, DecomposingAsksFirstGivesTheRewardAndRefusesTeamMembers) {
    // In the list the starter is slot 0, this one slot 1 and the arena member slot 2.
    const int32_t spare = AddMonsters(21, 1)[0];
    const int32_t arenaMember = AddMonsters(21, 1)[0];
    EnterGame();
    ClientArenaModule::Instance().UpOrDownArenaFightMonster_C2S(arenaMember, 0);
    // The arena team may still be null before the answer comes, so the pointer is tested before
    // its contents.
    ASSERT_TRUE(Client().WaitFor([] {
        return ClientMonsterModule::CurrentArenaTeam() && !ClientMonsterModule::CurrentArenaTeam()->empty();
    }));
    OpenMonsterScreen();
    ASSERT_TRUE(ClickPanel("NodeTab/Tab4"));
    ASSERT_TRUE(ClickPanel("Page4/BtnDecompose"));
    // Decomposing is refused at once, without the confirmation that a free monster gets below.
    EXPECT_EQ(Client().ClickTipsText(), "出战中的精灵\n无法分解");
    ASSERT_TRUE(Client().Click("Item_ClickTips/BtnClose"));

    ChooseSlot(2);
    EXPECT_TRUE(Slots()[2]->Find("Item_Monster/ImgArena")->IsActiveSelf());
    ASSERT_TRUE(ClickPanel("Page4/BtnDecompose"));
    EXPECT_EQ(Client().ClickTipsText(), "出战中的精灵\n无法分解") << "the arena team is refused too";
    ASSERT_TRUE(Client().Click("Item_ClickTips/BtnClose"));

    ChooseSlot(1);
    EXPECT_FALSE(ShownChildren(*Screen().Find("Item_PanelMonster/Page4/NodeReward")).empty());
    // Read before the click as the base for the later comparison, because the amount of the reward
    // is not fixed here.
    const int32_t sand = ItemModule::GetItemInfoById(Role().listItemInfo, kStarSand).num;
    ASSERT_TRUE(ClickPanel("Page4/BtnDecompose"));
    ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
    // The monster leaves the role and the reward notice opens as separate events, so each has its
    // own wait.
    ASSERT_TRUE(Client().WaitFor([&] { return Monster(spare) == nullptr; }));
    ASSERT_TRUE(Client().WaitFor([&] { return Client().Shown("UI_Reward") != nullptr; }));
    EXPECT_FALSE(ShownChildren(*Client().Shown("UI_Reward")->Find("Panel/NodeReward")).empty());
    EXPECT_GT(ItemModule::GetItemInfoById(Role().listItemInfo, kStarSand).num, sand);
    ASSERT_TRUE(Client().Click("UI_Reward/BtnClose"));
    EXPECT_EQ(Client().Shown("UI_Reward"), nullptr);
    EXPECT_EQ(PanelText("TextLevel"), "Lv 5") << "the selection stays on a monster";
}

// Reaches the refusals one by one: no sand, then no material monster, then too little gold, and at
// last a promotion that succeeds. Each stage repairs only the shortage before it, so the order in
// which the screen checks its costs matters here.
TEST_F(MonsterScreenTest, PromotionChecksItsCostsAndTakesChosenMaterials) {
    // Level 25 is also the highest level at three stars, as the TextLevelMax check below shows.
    const int32_t promoted = AddMonsters(21, 1, 25, 3)[0];
    const int32_t material = AddMonsters(21, 1, 5, 1)[0];
    SetItems({{kSealCard, 1}});
    SetMoney(100, 0);
    EnterGame();
    OpenMonsterScreen();
    ChooseSlot(1);
    ASSERT_TRUE(ClickPanel("NodeTab/Tab1"));
    EXPECT_EQ(PanelText("Page1/TextStar"), "3");
    EXPECT_EQ(PanelText("Page1/TextStarNext"), "4");
    EXPECT_EQ(PanelText("Page1/TextLevelMax"), "25");
    EXPECT_EQ(PanelText("Page1/TextGold"), "2700");
    EXPECT_EQ(TextAt("UI_Monster", "Item_PanelMonster/Page1/NodeUseItem/Item_Item/TextNum"), "0/6");

    ASSERT_TRUE(ClickPanel("Page1/BtnStarUp"));
    EXPECT_TRUE(Client().TipAdded("材料不足"));
    // The save is edited with the client stopped. The new session starts with a fresh screen, so
    // slot and tab are chosen again.
    StopClient();
    SetItems({{kStarSand, 6}});
    EnterGame();
    OpenMonsterScreen();
    ChooseSlot(1);
    ASSERT_TRUE(ClickPanel("NodeTab/Tab1"));
    EXPECT_EQ(TextAt("UI_Monster", "Item_PanelMonster/Page1/NodeUseItem/Item_Item/TextNum"), "6/6");
    ASSERT_TRUE(ClickPanel("Page1/BtnStarUp"));
    EXPECT_TRUE(Client().TipAdded("材料不足")) << "the material slot is empty";

    ASSERT_TRUE(ClickPanel("Page1/NodeUseMonster/Item_StarUseMonster"));
    ASSERT_NE(Client().Shown("UI_ChooseMonster"), nullptr);
    std::vector<engine::Node*> candidates =
        ShownChildren(*Client().Shown("UI_ChooseMonster")->Find("Panel/ScrollView/Content"));
    // The starter is in the team and the promoted monster is not offered as its own material,
    // which leaves one.
    ASSERT_EQ(candidates.size(), 1u) << "only the one-star monster outside the team";
    ASSERT_TRUE(Press(*candidates[0]));
    EXPECT_TRUE(candidates[0]->Find("ImgChoose")->IsActiveSelf());
    ASSERT_TRUE(Client().Click("UI_ChooseMonster/Panel/BtnOk"));
    EXPECT_EQ(TextAt("UI_Monster", "Item_PanelMonster/Page1/NodeUseMonster/Item_StarUseMonster/TextNum"),
              "1/1");

    // Sand and material are complete now, so the 100 gold against a price of 2700 is the next
    // thing to fail.
    ASSERT_TRUE(ClickPanel("Page1/BtnStarUp"));
    EXPECT_TRUE(Client().TipAdded("金币不足"));
    StopClient();
    SetMoney(3000, 0);
    EnterGame();
    OpenMonsterScreen();
    ChooseSlot(1);
    ASSERT_TRUE(ClickPanel("NodeTab/Tab1"));
    // The earlier choice of material ended with the old session and has to be made again.
    ASSERT_TRUE(ClickPanel("Page1/NodeUseMonster/Item_StarUseMonster"));
    ASSERT_TRUE(
        Press(*ShownChildren(*Client().Shown("UI_ChooseMonster")->Find("Panel/ScrollView/Content"))[0]));
    ASSERT_TRUE(Client().Click("UI_ChooseMonster/Panel/BtnOk"));
    ASSERT_TRUE(ClickPanel("Page1/BtnStarUp"));
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "客户端收到，进阶精灵成功"));
    // Both halves are awaited together: the monster has its fourth star and the material is used
    // up.
    ASSERT_TRUE(Client().WaitFor([&] { return Monster(promoted)->id_quality == 4 && !Monster(material); }));
    // 3000 - 2700 = 300.
    ASSERT_TRUE(Client().WaitFor([&] { return Role().gold == 300; }));
    EXPECT_EQ(PanelText("Page1/TextStar"), "4");
    // The used material has left its slot, which is empty again for the next star.
    EXPECT_EQ(TextAt("UI_Monster", "Item_PanelMonster/Page1/NodeUseMonster/Item_StarUseMonster/TextNum"),
              "0/1");
}

TEST_F(MonsterScreenTest, ExperienceItemsAreUsedFromThePanel) {
    SetItems({{20001, 3}});
    EnterGame();
    OpenMonsterScreen();
    // Level and experience are both kept, since gaining a level may leave the experience number as
    // it was; a change in either one counts.
    const int32_t exp = Monster(StarterId())->exp;
    const int32_t level = Monster(StarterId())->level;
    ASSERT_TRUE(ClickPanel("Page0/BtnUseItem"));
    ASSERT_NE(Client().Shown("UI_MonsterUseItem"), nullptr);
    EXPECT_EQ(TextAt("UI_MonsterUseItem", "Panel/ScrollView/Content/Item_UseItem/BtnUseMany/Text"),
              "使用3次");
    ASSERT_TRUE(Client().Click("UI_MonsterUseItem/Panel/ScrollView/Content/Item_UseItem/BtnUseOne"));
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "UseItem_MonsterExp_S2C 成功"));
    ASSERT_TRUE(Client().WaitFor([&] {
        return ItemModule::GetItemInfoById(Role().listItemInfo, 20001).num == 2 &&
               (Monster(StarterId())->exp != exp || Monster(StarterId())->level != level);
    }));
    // The button's number follows the stock: three before, two after using one.
    EXPECT_EQ(TextAt("UI_MonsterUseItem", "Panel/ScrollView/Content/Item_UseItem/BtnUseMany/Text"),
              "使用2次");
    EXPECT_EQ(TextAt("UI_MonsterUseItem", "Panel/TextLevel"), Monster(StarterId())->LevelToShowString());
}

TEST_F(MonsterScreenTest, TheDetailsReleaseAMonsterAfterAskingAndRefuseTeamMembers) {
    const int32_t freed = AddMonsters(21, 1)[0];
    EnterGame();
    OpenMonsterScreen();
    ASSERT_TRUE(Client().Click("UI_Monster/BtnInfo"));
    ASSERT_NE(Client().Shown("UI_MonsterInfo"), nullptr);
    ASSERT_TRUE(Client().Click("UI_MonsterInfo/BtnRelease"));
    // Unlike decomposing, release asks first and refuses only after the confirmation.
    ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
    EXPECT_EQ(Client().ClickTipsText(), "精灵在出战队伍内\n无法放生");
    ASSERT_TRUE(Client().Click("Item_ClickTips/BtnClose"));
    ASSERT_TRUE(Client().Click("UI_MonsterInfo/BtnClose"));

    ChooseSlot(1);
    ASSERT_TRUE(Client().Click("UI_Monster/BtnInfo"));
    EXPECT_EQ(TextAt("UI_MonsterInfo", "Item_PanelMonster/TextLevel"), Monster(freed)->LevelToShowString());
    ASSERT_TRUE(Client().Click("UI_MonsterInfo/BtnRelease"));
    // The question is compared with the language table's entry, so rewording that entry does not
    // break the test.
    EXPECT_EQ(TextAt("UI_Confirm", "TextContent"), JsonModule::Instance()->GetLanguageStrById(80105));
    ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
    // The reply removes the monster first; the wait after it covers the details closing
    // themselves.
    ASSERT_TRUE(Client().WaitFor([&] { return Monster(freed) == nullptr; }));
    ASSERT_TRUE(Client().WaitFor([&] { return Client().Shown("UI_MonsterInfo") == nullptr; }));
    EXPECT_TRUE(Client().TipAdded("精灵放生了"));
    EXPECT_EQ(PanelText("TextLevel"), "Lv 5") << "the list's selection falls back to the last monster";
}

TEST_F(MonsterScreenTest, ACollectionBeyondThirtySlotsScrollsToEveryMonster) {
    AddMonsters(21, 79, 7);
    EnterGame();
    UI_Monster& screen = OpenMonsterScreen();
    auto* grid = Screen().Find("ScrollSlots")->GetComponent<engine::RecycledGrid>();
    // 79 added monsters and the starter make 80, with indexes 0 to 79.
    ASSERT_EQ(grid->ItemCount(), 80);
    EXPECT_LT(Slots().size(), 50u) << "only the rows in view are made";
    // The starter is selected at index 0, and each click moves one to the right, so 79 clicks
    // reach the last monster.
    for (int step = 0; step < 79; ++step)
        ASSERT_TRUE(Client().Click("UI_Monster/BtnRight"));
    EXPECT_EQ(screen.curChooseIndex, 79);
    engine::Node* last = grid->CellOf(79);
    ASSERT_NE(last, nullptr) << "the grid scrolled to the selection";
    EXPECT_TRUE(last->Find("ImgChoose") && last->Find("ImgChoose")->IsActiveSelf());
    // Compares pointers, not values: the panel and the grid's cell must both point at the role's
    // own entry, so a cell still bound to another monster would fail.
    EXPECT_EQ(screen.Panel()->Monster(), Role().listMonsterInfo[79].get());
    EXPECT_EQ(last->GetComponent<Item_UIMonster>()->Monster(), Role().listMonsterInfo[79].get());
}

} // namespace
