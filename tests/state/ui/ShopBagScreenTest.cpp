/*
 * Checks the bag, the gold shop and the player's profile through a client session, together with
 * two small rules that need no session. A case fills the save, enters the game, shows a screen
 * through the pool and runs a frame before it reads anything. Expected names, prices and counts
 * come from the role and the configuration tables, so most checks follow the data instead of fixed
 * numbers. Buying goes through a request, so gold and stock are awaited before the labels are
 * compared.
 */
#include "ScreenFixture.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/ItemModule.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_RewardMoney.h"
#include "state/ui/Item_GoldShop.h"
#include "state/ui/UI_Bag.h"
#include "state/ui/UI_GoldShop.h"
#include "state/ui/UI_User.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kSeal = 20041;
constexpr int32_t kBerry = 20001;
constexpr int32_t kStarSand = 20111;

// Goes from the item's row to its language id and on to the text. The id must exist in the item
// table, since the row is used without a check.
std::string Name(int32_t id_item) {
    return JsonModule::Instance()->GetLanguageStrById(
        JsonModule::Instance()->GetItemInfoJsonItemById(id_item)->idL_name);
}

class ShopBagScreenTest : public ScreenFixture {
protected:
    // The screen must be shown and the path must exist. Hidden children are left out of the
    // result.
    std::vector<engine::Node*> ListOf(const std::string& screen, const std::string& path) {
        return ShownChildren(*Client().Shown(screen)->Find(path));
    }
};

TEST(RewardMoneyTest, ChangesShowTheirSign) {
    // Zero counts as a gain and gets a plus. A negative number brings its own minus.
    EXPECT_EQ(Item_RewardMoney::ChangeText(0), "+0");
    EXPECT_EQ(Item_RewardMoney::ChangeText(35), "+35");
    EXPECT_EQ(Item_RewardMoney::ChangeText(-12), "-12");
}

TEST(BagUseTest, EachItemTypeOpensItsScreen) {
    EXPECT_STREQ(UI_Bag::UseScreenOf(91), "UI_Arena");
    EXPECT_STREQ(UI_Bag::UseScreenOf(94), "UI_Arena");
    EXPECT_STREQ(UI_Bag::UseScreenOf(41), "UI_Monster");
    EXPECT_STREQ(UI_Bag::UseScreenOf(101), "UI_Monster");
    EXPECT_STREQ(UI_Bag::UseScreenOf(102), "UI_Monster");
    // 90 and 91 are neighbours with different screens, as are 100 and 101, so a range that is off
    // by one fails here. Types without a screen give an empty string.
    EXPECT_STREQ(UI_Bag::UseScreenOf(90), "UI_ExchangeMonster");
    EXPECT_STREQ(UI_Bag::UseScreenOf(50), "");
    EXPECT_STREQ(UI_Bag::UseScreenOf(100), "");
}

TEST_F(ShopBagScreenTest, TheBagShowsItsItemsInOrderWithTheSelectedDetails) {
    SetItems({{kStarSand, 4}, {kSeal, 12}, {kBerry, 3}, {20031, 1}});
    EnterGame();
    PoolManager::Instance()->ShowUI<UI_Bag>("UI_Bag")->Init();
    Client().Frame();
    const std::vector<engine::Node*> slots = ListOf("UI_Bag", "ScrollView/Content");
    // There is one slot for each place the bag has, filled or not.
    ASSERT_EQ(slots.size(), static_cast<size_t>(Role().count_item));
    EXPECT_EQ(TextAt("UI_Bag", "TextCount"), "4/" + std::to_string(Role().count_item));
    // Slot i holds the i-th entry of the bag, with its count; the rest are empty frames.
    for (size_t i = 0; i < Role().listItemInfo.size(); ++i)
        EXPECT_EQ(slots[i]->Find("Item_Item/TextNum")->GetComponent<engine::Text>()->GetText(),
                  std::to_string(Role().listItemInfo[i].num));
    // Four entries fill slots 0 to 3, so slot 4 is the first empty one.
    EXPECT_FALSE(slots[4]->Find("Item_Item/ImgIcon")->IsActiveSelf());

    // The first entry is selected on opening. Names are taken from the role's list, so the test
    // does not depend on the order in which the items were set.
    EXPECT_EQ(TextAt("UI_Bag", "NodeInfo/TextName"), Name(Role().listItemInfo[0].id));
    ASSERT_TRUE(Press(*slots[1]->Find("Item_Item")));
    EXPECT_EQ(TextAt("UI_Bag", "NodeInfo/TextName"), Name(Role().listItemInfo[1].id));
    EXPECT_EQ(TextAt("UI_Bag", "NodeInfo/TextDes"), Role().listItemInfo[1].GetContentString());
    // The use button must follow the item's own flag, whichever item stands second.
    const bool usable = Role().listItemInfo[1].infoJson->isBagUse == 1;
    EXPECT_EQ(Client().Shown("UI_Bag")->Find("NodeInfo/BtnUse")->IsActiveSelf(), usable);
    ASSERT_TRUE(Press(*slots[7]->Find("Item_Item")));
    EXPECT_FALSE(Client().Shown("UI_Bag")->Find("NodeInfo")->IsActiveSelf())
        << "an empty slot hides the details";

    // The berry's use opens the monster screen in place of the bag.
    const auto& bag = Role().listItemInfo;
    // An entry's index in the bag is also its slot number, so the found position can be pressed
    // directly.
    const size_t berry =
        std::find_if(bag.begin(), bag.end(), [](const ItemInfo& i) { return i.id == kBerry; }) - bag.begin();
    ASSERT_TRUE(Press(*slots[berry]->Find("Item_Item")));
    ASSERT_TRUE(Client().Click("UI_Bag/NodeInfo/BtnUse"));
    EXPECT_EQ(Client().Shown("UI_Bag"), nullptr);
    EXPECT_NE(Client().Shown("UI_Monster"), nullptr);
}

TEST_F(ShopBagScreenTest, ABagOverItsCapacityShowsEveryEntry) {
    std::vector<std::pair<int32_t, int32_t>> items;
    // Arena boxes do not stack: each is an entry of its own.
    for (int i = 0; i < 23; ++i)
        items.push_back({20061, 1});
    SetItems(items);
    EnterGame();
    // Without more entries than places the checks below would prove nothing, so this stops the
    // test if the capacity grows to 23.
    ASSERT_GT(Role().listItemInfo.size(), static_cast<size_t>(Role().count_item));
    PoolManager::Instance()->ShowUI<UI_Bag>("UI_Bag");
    Client().Frame();
    // The list grows to 23 slots, while the count label still names the plain capacity.
    EXPECT_EQ(ListOf("UI_Bag", "ScrollView/Content").size(), Role().listItemInfo.size());
    EXPECT_EQ(TextAt("UI_Bag", "TextCount"), "23/" + std::to_string(Role().count_item));
}

TEST_F(ShopBagScreenTest, TheShopShowsItsPricesKeepsOneUnitAndChecksTheGold) {
    SetMoney(500, 0);
    EnterGame();
    PoolManager::Instance()->ShowUI<UI_GoldShop>("UI_GoldShop");
    Client().Frame();
    const auto& rows = JsonModule::Instance()->listGoldShopInfoJson;
    const std::vector<engine::Node*> offers = ListOf("UI_GoldShop", "ScrollView/Content");
    ASSERT_EQ(offers.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(offers[i]->Find("TextPrice")->GetComponent<engine::Text>()->GetText(),
                  std::to_string(rows[i].money));
    // The first offer is chosen on opening and so drawn grey; the others keep full brightness.
    EXPECT_EQ(offers[0]->GetComponent<engine::Image>()->GetColor().r, Item_GoldShop::kMarkedGrey);
    EXPECT_EQ(offers[1]->GetComponent<engine::Image>()->GetColor().r, 1.0f);

    ASSERT_TRUE(Client().Click("UI_GoldShop/NodeInfo/BtnMinus"));
    EXPECT_EQ(TextAt("UI_GoldShop", "NodeInfo/TextNum"), "1") << "never below one";
    ASSERT_TRUE(Client().Click("UI_GoldShop/NodeInfo/BtnPlusMany"));
    ASSERT_TRUE(Client().Click("UI_GoldShop/NodeInfo/BtnPlus"));
    // 1 + 10 + 1 = 12: the larger step adds ten.
    EXPECT_EQ(TextAt("UI_GoldShop", "NodeInfo/TextNum"), "12");
    EXPECT_EQ(TextAt("UI_GoldShop", "NodeInfo/TextPrice"), std::to_string(12 * rows[0].money));
    ASSERT_TRUE(Client().Click("UI_GoldShop/NodeInfo/BtnBuy"));
    // Twelve units must cost more than the 500 gold, which holds while the first offer's price is
    // at least 42.
    EXPECT_TRUE(Client().TipAdded("金币不足"));

    // Choosing another offer starts again from one unit.
    ASSERT_TRUE(Press(*offers[7]));
    EXPECT_EQ(TextAt("UI_GoldShop", "NodeInfo/TextNum"), "1");
    EXPECT_EQ(TextAt("UI_GoldShop", "NodeInfo/TextName"), Name(rows[7].id_item));
    ASSERT_TRUE(Client().Click("UI_GoldShop/NodeInfo/BtnPlus"));
    ASSERT_TRUE(Client().Click("UI_GoldShop/NodeInfo/BtnBuy"));
    // Two units were chosen, so twice the price leaves the 500 gold.
    ASSERT_TRUE(Client().WaitFor([&] { return Role().gold == 500 - 2 * rows[7].money; }));
    // The items have their own wait after the gold. Exactly 2 is expected, so the player must
    // start with none of this item.
    ASSERT_TRUE(Client().WaitFor(
        [&] { return ItemModule::GetItemInfoById(Role().listItemInfo, rows[7].id_item).num == 2; }));
    EXPECT_TRUE(Client().TipAdded("购买成功"));
    EXPECT_EQ(TextAt("UI_GoldShop", "NodeInfo/TextOwned"), "2");
    EXPECT_EQ(TextAt("UI_GoldShop", "Item_TopMoney/NodeGold/TextNum"), std::to_string(Role().gold));
}

TEST_F(ShopBagScreenTest, TheProfileShowsTheRoleItsTeamAndItsSwitches) {
    EnterGame();
    PoolManager::Instance()->ShowUI<UI_User>("UI_User");
    Client().Frame();
    EXPECT_EQ(TextAt("UI_User", "Panel/TextName"), Role().userName);
    EXPECT_EQ(TextAt("UI_User", "Panel/TextId"), "ID " + std::to_string(m_RoleId));
    EXPECT_EQ(TextAt("UI_User", "Panel/TextLevel"), "Lv " + std::to_string(Role().level));
    EXPECT_EQ(TextAt("UI_User", "Panel/Page0/Item_Monster0/TextLevel"), "Lv 5");
    // The second place is empty. Its label exists but is blank, since a missing node would give
    // TextAt's "<no ...>" text instead.
    EXPECT_EQ(TextAt("UI_User", "Panel/Page0/Item_Monster1/TextLevel"), "");
    // The starter is in the team, yet the profile's tiles leave out the team mark that the monster
    // list shows.
    EXPECT_FALSE(Client().Shown("UI_User")->Find("Panel/Page0/Item_Monster0/ImgTeam")->IsActiveSelf());
    ASSERT_TRUE(Client().Click("UI_User/Panel/NodeTab/Tab1"));
    EXPECT_TRUE(Client().Shown("UI_User")->Find("Panel/Page1")->IsActiveSelf());
    EXPECT_FALSE(Client().Shown("UI_User")->Find("Panel/Page0")->IsActiveSelf());

    // Music must be on beforehand, otherwise the click would switch it on and the next check would
    // fail for the wrong reason.
    ASSERT_TRUE(GameManager::Instance()->isOpenMusic);
    ASSERT_TRUE(Client().Click("UI_User/Panel/ToggleMusic"));
    EXPECT_FALSE(GameManager::Instance()->isOpenMusic);
    ASSERT_TRUE(Client().Click("UI_User/Panel/ToggleSound"));
    EXPECT_FALSE(GameManager::Instance()->isOpenSound);

    ASSERT_TRUE(Client().Click("UI_User/Panel/BtnIcon"));
    ASSERT_NE(Client().Shown("UI_SwitchRoleIcon"), nullptr);
    ASSERT_TRUE(Client().Click("UI_SwitchRoleIcon/BtnSwitch"));
    ASSERT_TRUE(Client().WaitFor([] { return true; }));
    EXPECT_EQ(Client().Shown("UI_SwitchRoleIcon"), nullptr);
}

} // namespace
