/*
 * Checks item lists in their text form, where entries are "id_count" with an optional third part
 * and are joined by "|". Most tests parse a list, apply one operation such as merging, adding or
 * taking, and compare the list written back as text. The last two check the client's side: which
 * count is shown for an item and whether it can be used on a monster in battle.
 */
#include "StateTables.h"

#include "base/Log.h"
#include "state/CommonClient.h"
#include "state/FlatStringError.h"
#include "state/ItemModule.h"
#include "state/RoleInfo.h"

namespace {

class Items : public StateTables {};

// Comparing lists as text covers ids, counts, extra parts and order in one check.
std::string Text(const std::vector<ItemInfo>& list) {
    return ItemModule::ListItemInfoToString(list);
}

TEST_F(Items, ParsingKeepsValidEntriesInOrder) {
    struct Case {
        const char* text;
        const char* kept;
    };
    // Bad entries are dropped one by one and their neighbours kept: "20001_3_4_5" has too many
    // parts, "1" too few, 99999 matches no item, and a closing "|" leaves an empty piece.
    const Case cases[] = {
        {"", ""},
        {"1_100", "1_100"},
        {"1_100|20001_3_note|30001_1", "1_100|20001_3_note|30001_1"},
        {"1_100|20001_3_4_5|2_7", "1_100|2_7"},
        {"99999_1|2_7", "2_7"},
        {"1|2_7|", "2_7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(ItemModule::StringToListItemInfo(c.text)), c.kept) << c.text;
    EXPECT_TRUE(ItemModule::StringToListItemInfo(std::optional<std::string>()).empty());
    // A count that isn't a number is not skipped like the entries above; it throws.
    EXPECT_THROW(ItemModule::StringToListItemInfo("1_x"), FlatStringError);
}

TEST_F(Items, AnItemKnowsItsRowOrTurnsInvalid) {
    ItemInfo item;
    item.Init(20001, 4, "");
    ASSERT_NE(item.infoJson, nullptr);
    EXPECT_EQ(item.infoJson->itemType, 41);
    // An empty third part is left out together with its underscore.
    EXPECT_EQ(item.ItemInfoToString(), "20001_4");
    EXPECT_EQ(item.GetContentString(), "Gives 1.5 exp\nstacks");

    CapturedLog log;
    // The item was valid before, so this also shows that a failed Init clears the old id and row
    // instead of keeping them.
    item.Init(424242, 4, "x");
    EXPECT_EQ(item.id, -1);
    EXPECT_EQ(item.infoJson, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Item表里没有该数据，id = 424242"));
}

TEST_F(Items, MergingChangesFollowsCountsFromTheEnd) {
    struct Case {
        const char* list;
        const char* change;
        const char* merged;
    };
    // The numbers in a change are new counts, not differences: "1_50" turns 100 into 50. Zero
    // removes an entry, and an id not in the list is added only with a count above zero. Among
    // equal ids the last one is matched first, so "30001_7" replaces the 2 and leaves the 1, and
    // two zeros remove both.
    const Case cases[] = {
        {"1_100|20001_3", "20001_0", "1_100"},
        {"1_100", "20001_5", "1_100|20001_5"},
        {"1_100", "20001_0", "1_100"},
        {"1_100", "20001_-2", "1_100"},
        {"1_100|20001_3", "1_50|20001_9", "1_50|20001_9"},
        {"30001_1|30001_2", "30001_7", "30001_1|30001_7"},
        {"30001_1|30001_2", "30001_0|30001_0", ""},
    };
    for (const Case& c : cases) {
        std::vector<ItemInfo> list = ItemModule::StringToListItemInfo(c.list);
        ItemModule::SetAnyItemInfo(list, c.change);
        EXPECT_EQ(Text(list), c.merged) << c.list << " + " << c.change;
    }
}

TEST_F(Items, ReplacingAndLookingUp) {
    std::vector<ItemInfo> list = ItemModule::StringToListItemInfo("1_5");
    // Unlike merging, this replaces the list: 1_5 is gone although the new text doesn't mention
    // it.
    ItemModule::SetListItemInfo(list, "2_9|20001_1");
    EXPECT_EQ(Text(list), "2_9|20001_1");

    // A missing id gives back an item with that id and count 0, and the list itself doesn't grow.
    const ItemInfo absent = ItemModule::GetItemInfoById(list, 30001);
    EXPECT_EQ(absent.id, 30001);
    EXPECT_EQ(absent.num, 0);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(ItemModule::GetItemInfoById(list, 2).num, 9);
}

TEST_F(Items, AddingStacksUpToTheCapUnlessMoney) {
    struct Case {
        const char* list;
        int32_t id;
        int32_t add;
        bool changed;
        const char* after;
    };
    // A stack stops at 999999, so 999994 + 10 loses 5. Money passes that cap and stops at the
    // largest int32_t instead of overflowing: 2147483000 + 1000 gives 2147483647. Item 30001
    // doesn't stack and gets a second entry, while with two entries of a stacking item the first
    // one grows. The unknown id 777 returns false and changes nothing.
    const Case cases[] = {
        {"20001_999994", 20001, 10, true, "20001_999999"},
        {"20001_5", 20001, 10, true, "20001_15"},
        {"1_999994", 1, 10, true, "1_1000004"},
        {"1_2147483000", 1, 1000, true, "1_2147483647"},
        {"30001_1", 30001, 1, true, "30001_1|30001_1"},
        {"20001_1|20001_2", 20001, 3, true, "20001_4|20001_2"},
        {"", 20001, 2, true, "20001_2"},
        {"1_5", 777, 2, false, "1_5"},
    };
    for (const Case& c : cases) {
        std::vector<ItemInfo> list = ItemModule::StringToListItemInfo(c.list);
        EXPECT_EQ(ItemModule::ChangeOneItem(list, c.id, c.add, "", false), c.changed) << c.list;
        EXPECT_EQ(Text(list), c.after) << c.list << " + " << c.id;
    }
}

TEST_F(Items, TakingAwayNeedsEnoughUnlessNegativeIsAllowed) {
    std::vector<ItemInfo> list = ItemModule::StringToListItemInfo("20001_5");
    // 5 - 6 would be -1, so the call is refused and the list stays as it was; the last argument
    // lifts that limit.
    EXPECT_FALSE(ItemModule::ChangeOneItem(list, 20001, -6, "", false));
    EXPECT_EQ(Text(list), "20001_5");
    EXPECT_TRUE(ItemModule::ChangeOneItem(list, 20001, -6, "", true));
    EXPECT_EQ(Text(list), "20001_-1");
}

// The battle's mirror of spent items: what is left stays, an emptied entry goes.
TEST_F(Items, TakingItemsRemovesTheEntriesTheyEmpty) {
    struct Case {
        const char* list;
        int32_t id;
        int32_t count;
        bool taken;
        const char* after;
    };
    // Taking runs on over several entries of the same id: 2 from "20001_1|30001_1|20001_2" empties
    // the first and takes 1 from the last. Asking for more than there is takes what is left and
    // still returns true; false means that no entry had the id.
    const Case cases[] = {
        {"20001_5|30001_1", 20001, 1, true, "20001_4|30001_1"},
        {"30001_1|20001_1", 20001, 1, true, "30001_1"},
        {"20001_1|30001_1|20001_2", 20001, 2, true, "30001_1|20001_1"},
        {"20001_1", 20001, 3, true, ""},
        {"30001_1", 20001, 1, false, "30001_1"},
    };
    for (const Case& c : cases) {
        std::vector<ItemInfo> list = ItemModule::StringToListItemInfo(c.list);
        EXPECT_EQ(ItemModule::TakeItem(list, c.id, c.count), c.taken) << c.list;
        EXPECT_EQ(Text(list), c.after) << c.list << " - " << c.id;
    }
}

TEST_F(Items, SelectingByType) {
    const std::vector<ItemInfo> list =
        ItemModule::StringToListItemInfo("91001_1|1_5|94001_2|30001_3|91001_4");
    // Box ids 91001 and 94001 are both selected, in the order of the list, and equal ids are not
    // merged.
    EXPECT_EQ(Text(ItemModule::GetListArenaBoxInfo(list)), "91001_1|94001_2|91001_4");
    EXPECT_EQ(Text(ItemModule::GetListItemInfoByItemType(list, ItemType::sealcard)), "30001_3");
    EXPECT_TRUE(ItemModule::GetListItemInfoByItemType(list, ItemType::monster_hp).empty());
}

} // namespace

TEST_F(Items, CountTextsReadMoneyFromItsHolder) {
    RoleInfo role;
    role.gold = 1234;
    role.diamond = 56;
    struct Case {
        ItemInfo item;
        const char* shown;
    };
    // Gold and diamond get a count of 0 on purpose, so the expected 1234 and 56 can only come from
    // the role.
    ItemInfo gold, diamond, arenaScore, arenaMoney, roleExp, berry;
    gold.Init(1, 0, "");
    diamond.Init(2, 0, "");
    berry.Init(20001, 7, "");
    ItemInfoJsonItem moneyRow{.itemType = 1};
    // These ids get a money row by hand instead of through Init. The items keep a pointer to
    // moneyRow, which therefore has to outlive them.
    for (auto [item, id] : {std::pair{&arenaScore, 3}, {&arenaMoney, 4}, {&roleExp, 5}}) {
        item->id = id;
        item->infoJson = &moneyRow;
    }
    // 70 and 8 are passed in as arguments and shown for ids 3 and 4; the berry isn't money and
    // shows its own count of 7.
    for (const Case& c : {Case{gold, "1234"}, Case{diamond, "56"}, Case{arenaScore, "70"},
                          Case{arenaMoney, "8"}, Case{roleExp, "0"}, Case{berry, "7"}})
        EXPECT_EQ(CommonClient::GetNumString(c.item, role, 70, 8), c.shown) << c.item.id;
}

TEST_F(Items, BattleItemsSuitTheMonstersState) {
    // Only the item type matters for this decision, so the rows are local and hold nothing else.
    ItemInfoJsonItem healRow{.itemType = 42};
    ItemInfoJsonItem reviveRow{.itemType = 43};
    ItemInfoJsonItem sealRow{.itemType = 100};
    ItemInfo heal, revive, seal;
    heal.infoJson = &healRow;
    revive.infoJson = &reviveRow;
    seal.infoJson = &sealRow;
    MonsterInfo standing;
    MonsterInfo fallen;
    fallen.curHp = 0;
    EXPECT_TRUE(CommonClient::FightMonsterCanUseItem(standing, heal));
    EXPECT_FALSE(CommonClient::FightMonsterCanUseItem(fallen, heal));
    // Reviving is accepted for a standing monster as well; only healing depends on the HP here.
    EXPECT_TRUE(CommonClient::FightMonsterCanUseItem(standing, revive));
    EXPECT_TRUE(CommonClient::FightMonsterCanUseItem(fallen, revive));
    EXPECT_FALSE(CommonClient::FightMonsterCanUseItem(standing, seal));
    // An item that was never initialised is refused too.
    EXPECT_FALSE(CommonClient::FightMonsterCanUseItem(standing, ItemInfo{}));
}
