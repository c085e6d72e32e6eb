/*
 * Opens the monster, bag, gold shop and reward screens in a window, takes pictures of them and
 * judges the pixels. The fixture fills the role directly, so what the pages show comes from
 * FillState. Each case asks the pool for a screen, finds its node on the canvas, shoots a picture
 * and checks that the labels on it were drawn. Counts of coloured pixels cover what labels cannot
 * show: the panel's background and the chart's fill. A page must be opened, and its frames run,
 * before its picture is taken.
 */
#include "ScreenWindowTest.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/UiTraversal.h"
#include "state/ItemModule.h"
#include "state/RoleInfo.h"
#include "state/tiles/StateTileComponents.h"
#include "state/ui/StateUiComponents.h"
#include "state/ui/UI_Bag.h"
#include "state/ui/UI_GoldShop.h"
#include "state/ui/UI_Monster.h"
#include "state/ui/UI_Reward.h"

#include <gtest/gtest.h>

namespace {

// The monster panel's light background.
constexpr engine::Color kPanelColour{0xE8 / 255.0f, 0xEC / 255.0f, 0xF0 / 255.0f, 1};

// The collection screens in a real window with the client's font, over a role filled here, at the
// layout's size and at the full-HD size it scales to.
class CollectionScreensGuiTest : public ScreenWindowTest,
                                 public testing::WithParamInterface<ScreenWindowTest::WindowSize> {
protected:
    // The same parameter sets the window and, in ShotFile, the picture's name, so the two stay in
    // step.
    WindowSize Window() const override { return GetParam(); }
    void RegisterComponents() override {
        RegisterStateTileComponents();
        RegisterStateUiComponents();
    }
    // The height goes in front so that the two window sizes do not overwrite each other's
    // pictures: bag.png becomes 1080_bag.png at 1920x1080.
    std::string ShotFile(const std::string& name) const override {
        return std::to_string(GetParam().height) + "_" + name;
    }

    void FillState() override {
        RoleInfo& role = *game->roleInfo;
        role.userName = "Painter";
        role.gold = 4321;
        role.diamond = 55;
        const auto& species = tables.listMonsterInfoJson;
        // Eight monsters with ids 1 to 8. The species index wraps round, so a short table is
        // enough, but an empty one would divide by zero.
        for (int i = 0; i < 8; ++i) {
            auto monster = std::make_unique<MonsterInfo>();
            monster->Init(&role, i + 1, species[i % species.size()].id, 5 + i, 1 + i,
                          MonsterRandomAttrType::Wild, 0);
            // Drawn values would make the chart's area, which the test measures, differ run to run.
            monster->attr.hp = 31;
            // Written after Init, so these replace its drawn values.
            monster->attr.att = 24;
            monster->attr.def = 20;
            monster->attr.satt = 28;
            monster->attr.sdef = 18;
            monster->attr.speed = 26;
            monster->state = i < 3 ? MonsterState::Fight : MonsterState::Nomal;
            // Places 0, 1 and 2 go to the first three. The others also carry 0, so a place means
            // something only together with the Fight state.
            monster->num_state = i < 3 ? i : 0;
            role.listMonsterInfo.push_back(std::move(monster));
        }
        // The first monster burns: its information page shows the state's badge.
        MonsterAbStateData burn;
        burn.id = static_cast<int32_t>(MonsterAbState::Burn);
        burn.num = 1;
        role.listMonsterInfo.front()->listAbState.push_back(burn);
        // Called once all states and places are set, so that it sees the three team members.
        role.UpdateListFightMonsterInfo();
        // Entries are parted by a bar, and each joins an item id to its count: 20001_3 is three of
        // item 20001.
        ItemModule::SetListItemInfo(role.listItemInfo, "20001_3|20111_4|20041_10|20011_5|21001_12");
    }

    // Pixels where blue clearly leads green: the chart's fill over the light panel.
    static int VioletPixels(const engine::Screenshot& shot, engine::Rect rect) {
        int count = 0;
        // The rectangle is measured from the bottom of the window, but picture rows count from the
        // top. In a picture 1080 high, y 100 and height 200 give rows 780 to 979.
        const int top = shot.Height() - static_cast<int>(rect.y + rect.height);
        // Clamped on both axes, so a rectangle reaching past the window counts only its visible
        // part.
        for (int y = std::max(0, top); y < std::min(shot.Height(), top + static_cast<int>(rect.height)); ++y)
            for (int x = std::max(0, static_cast<int>(rect.x));
                 x < std::min(shot.Width(), static_cast<int>(rect.x + rect.width)); ++x) {
                engine::Rgba p = shot.At(x, y);
                // The panel's own background is 232, 236, 240: blue leads green by 4 and red
                // trails it, so it is not counted.
                count += p.b - p.g > 40 && p.r - p.g > 10 ? 1 : 0;
            }
        return count;
    }
};

TEST_P(CollectionScreensGuiTest, TheMonsterScreenDrawsEachPanelPage) {
    ASSERT_NE(pool->ShowUI<UI_Monster>("UI_Monster"), nullptr);
    engine::Node& screen = *canvas->FindChild("UI_Monster");
    struct Page {
        const char* tab;
        std::vector<const char*> labels;
    };
    // Label paths start at the panel, not at the screen. The AbState0 label has text only because
    // FillState makes the first monster burn.
    const std::vector<Page> pages = {
        {"NodeTab/Tab0",
         {"Page0/TextHp", "Page0/TextExp", "Page0/LabelCharacter", "Page0/NodeStat/Stat1/TextNum",
          "Page0/NodeAbState/AbState0/Text", "NodeNature/Nature0/Text"}},
        {"NodeTab/Tab1",
         {"Page1/TextStar", "Page1/TextLevelMax", "Page1/NodeStat/Stat0/TextNext", "Page1/TextGold"}},
        {"NodeTab/Tab2", {"Page2/NodeRace/Race0/TextNum", "Page2/TextSum"}},
        {"NodeTab/Tab3", {"Page3/NodeAttr/Attr0/TextNum", "Page3/TextSum", "Page3/BtnRefresh/Text"}},
        {"NodeTab/Tab4", {"Page4/LabelReward", "Page4/BtnDecompose/Text"}},
    };
    engine::Node& panel = *screen.Find("Item_PanelMonster");
    for (size_t i = 0; i < pages.size(); ++i) {
        ASSERT_TRUE(engine::test::Click(panel, pages[i].tab));
        // The individual-value chart grows a tenth of a second after its page opens.
        for (int frame = 0; frame < 12; ++frame)
            app->RunFrame(kFrame);
        engine::Screenshot shot = Shoot("monster_page" + std::to_string(i) + ".png");
        for (const char* label : pages[i].labels)
            ExpectRendered(shot, panel, label);
        // The limit is a share of the panel's size, so it holds for both windows: an area of 500
        // by 800 needs more than 80,000 background pixels.
        const engine::Rect area = engine::ScreenRectOf(panel);
        EXPECT_GT(PixelsOfColour(shot, area, kPanelColour), static_cast<int>(area.width * area.height * 0.2f))
            << pages[i].tab;
    }
    // The chart's violet fill covers a good part of its square on the individual-value page.
    ASSERT_TRUE(engine::test::Click(panel, "NodeTab/Tab3"));
    // The loop above ended on the last tab, so the chart's page was opened anew and needs its time
    // to grow again.
    for (int frame = 0; frame < 12; ++frame)
        app->RunFrame(kFrame);
    engine::Screenshot chart = Shoot("monster_chart.png");
    const engine::Rect square = engine::ScreenRectOf(*panel.Find("Page3/AttrChart"));
    EXPECT_GT(VioletPixels(chart, square), static_cast<int>(square.width * square.height * 0.1f));
    // The counter-check: the numbers' area must hold no violet at all, which shows that the pixels
    // counted before belong to the chart.
    EXPECT_EQ(VioletPixels(chart, engine::ScreenRectOf(*panel.Find("Page3/NodeAttr"))), 0);
    engine::Screenshot shot = Shoot("monster_list.png");
    ExpectRendered(shot, screen, "Item_TopMoney/NodeGold/TextNum");
    ExpectRendered(shot, panel, "TextName");
    ExpectRendered(shot, *screen.Find("NodeTeam")->Child(0), "TextHp");
}

TEST_P(CollectionScreensGuiTest, TheBagTheShopAndTheRewardNoticeAreReadable) {
    pool->ShowUI<UI_Bag>("UI_Bag")->Init();
    engine::Screenshot bag = Shoot("bag.png");
    engine::Node& bagScreen = *canvas->FindChild("UI_Bag");
    for (const char* label : {"TextCount", "NodeInfo/TextName", "NodeInfo/TextNum", "NodeInfo/TextDes"})
        ExpectRendered(bag, bagScreen, label);
    // The first slot is filled because FillState gave the role items.
    ExpectRendered(bag, *bagScreen.Find("ScrollView/Content")->Child(0), "Item_Item/TextNum");
    // Each screen is closed before the next one opens, so the pictures do not overlap.
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_Bag/BtnClose"));

    ASSERT_NE(pool->ShowUI<UI_GoldShop>("UI_GoldShop"), nullptr);
    engine::Screenshot shop = Shoot("goldshop.png");
    engine::Node& shopScreen = *canvas->FindChild("UI_GoldShop");
    for (const char* label :
         {"NodeInfo/TextName", "NodeInfo/TextPrice", "NodeInfo/TextNum", "NodeInfo/BtnBuy/Text"})
        ExpectRendered(shop, shopScreen, label);
    for (size_t i = 0; i < 3; ++i)
        ExpectRendered(shop, *shopScreen.Find("ScrollView/Content")->Child(i), "TextPrice");
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_GoldShop/BtnClose"));

    UI_Reward::Show({"20001_3", "1_100"});
    engine::Screenshot reward = Shoot("reward.png");
    engine::Node& rewardScreen = *canvas->FindChild("UI_Reward");
    ExpectRendered(reward, rewardScreen, "Panel/TextTitle");
    engine::Node& entries = *rewardScreen.Find("Panel/NodeReward");
    // Checked before the loop, which would pass without testing anything on an empty list.
    ASSERT_EQ(entries.ChildCount(), 2u);
    for (size_t i = 0; i < entries.ChildCount(); ++i) {
        ExpectRendered(reward, *entries.Child(i), "TextName");
        ExpectRendered(reward, *entries.Child(i), "Item_Item/TextNum");
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CollectionScreensGuiTest,
                         testing::Values(ScreenWindowTest::WindowSize{ScreenWindowTest::kWidth,
                                                                      ScreenWindowTest::kHeight},
                                         ScreenWindowTest::WindowSize{1920, 1080}),
                         [](const testing::TestParamInfo<ScreenWindowTest::WindowSize>& info) {
                             // GoogleTest wants unique suffixes made of letters, digits and
                             // underscores, hence names such as 1920x1080.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
