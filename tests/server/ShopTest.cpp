/*
 * Buys from the gold shop over a live connection and checks the reply code, the gold and the bag.
 * An accepted purchase is followed by two pushes, the role info and then the items, which the
 * tests read in that order; a refused one pushes nothing.
 */
#include "CollectionFixture.h"

namespace {

class ShopTest : public CollectionFixture {
protected:
    // Gives -1 when no reply arrives, which cannot be mistaken for a refusal (0) or a success (1).
    int32_t Buy(int32_t offer, int32_t units) {
        BuyItemByGoldShop_C2S request;
        request.id_info = m_Id;
        request.id_goldShop = offer;
        request.num = units;
        m_Client->Send(request);
        auto reply = Next<BuyItemByGoldShop_S2C>();
        return reply ? reply->code : -1;
    }
};

TEST_F(ShopTest, APurchaseSpendsGoldAndStacksInTheBag) {
    ASSERT_EQ(Buy(1, 3), 1); // 3 seal cards at 100
    auto info = Next<GetInfo_S2C>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->info->gold, 700);
    auto items = Next<GetAllItem_S2C>();
    ASSERT_TRUE(items);
    // The kit's 10 seal cards and the 3 bought share one stack of 13.
    EXPECT_EQ(items->itemString, "20041_13|20011_5");
    EXPECT_EQ(Buy(3, 1), 0); // 800 more than the 700 left
}

TEST_F(ShopTest, HostileOrUnaffordablePurchasesChangeNothing) {
    struct Case {
        const char* why;
        int32_t offer, units;
    };
    for (const Case& refused : {Case{"no units", 1, 0},
                                {"negative units", 1, -3},
                                {"unknown offer", 99, 1},
                                {"negative offer", -1, 1},
                                {"beyond the gold", 3, 2},
                                {"price beyond 32 bits", 12, 2147483647},
                                {"more than a stack", 1, 1000000}}) {
        SCOPED_TRACE(refused.why);
        EXPECT_EQ(Buy(refused.offer, refused.units), 0);
    }
    // Nothing was pushed and nothing changed: the next answer is the role as it was.
    GetInfo_C2S ask;
    ask.id_info = m_Id;
    m_Client->Send(ask);
    auto info = Next<GetInfo_S2C>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->info->gold, 1000);
}

TEST_F(ShopTest, AFullBagTakesOnlyWhatStacks) {
    EditSave([&](server::Database&, server::RoleStore& roles) {
        // One seal card and 19 other kinds, 21001 to 21019, fill the bag with 20 stacks.
        std::vector<server::ItemStack> full = {{20041, 1, ""}};
        for (int32_t i = 0; i < 19; ++i)
            full.push_back({21001 + i, 1, ""});
        roles.ReplaceItems(m_Id, full);
    });
    EXPECT_EQ(Buy(4, 1), 0); // a new kind needs a free slot
    ASSERT_EQ(Buy(1, 2), 1); // seal cards join their stack
    ASSERT_TRUE(Next<GetInfo_S2C>());
    auto items = Next<GetAllItem_S2C>();
    ASSERT_TRUE(items);
    // 1 held and 2 bought make 3; the separator in the compared text keeps a count such as 30 from
    // matching.
    EXPECT_EQ(items->itemString->substr(0, 8), "20041_3|");
}

} // namespace
