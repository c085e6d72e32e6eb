/*
 * Checks that the weekly gift tile refuses a claim while the gift is not open, and that an opened
 * gift can be claimed. The test edits the server's save first, enters the game so that the client
 * receives the edited state, then gives mission records to a pooled tile and clicks it. One tile
 * serves both gifts: it is first drawn for the weekly gift and then again for the daily one.
 */
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/MissionInfo.h"
#include "features/ui/Ctrl_DailyGiftItem.h"
#include "features/ui/Item_DailyWeek.h"
#include "server/storage/Statement.h"
#include "state/Common.h"
#include "support/ModuleSessionFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kDayGift = 50;
constexpr int32_t kWeekGift = 150; // rewards a box of quality 2

class DailyGiftTest : public ModuleSessionFixture {
protected:
    // Null while the manager holds no mission info, so a wait can poll it right after entering.
    static const MissionItemData* Mission(int32_t id) {
        const MissionInfo* missions = GameManager::Instance()->missionInfo.get();
        return missions ? missions->GetItemDataById(id) : nullptr;
    }
};

TEST_F(DailyGiftTest, AGiftNotYetOpenTellsSoAndAnOpenOneIsClaimedOnce) {
    // An UPDATE touches existing rows only, so the save must already hold a row for gift 50. State
    // 2 makes it ready to claim, and a successful claim moves it to 3.
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare("UPDATE missions SET state = 2 WHERE role_id = ? AND mission_id = ?")
            .Bind(1, m_RoleId)
            .Bind(2, kDayGift)
            .Run();
    });
    EnterGame();
    ASSERT_TRUE(Client().WaitFor([] { return Mission(kDayGift) && Mission(kWeekGift); }));
    auto* week = PoolManager::Instance()->ShowUI<Item_DailyWeek>("Item_DailyWeek");
    ASSERT_NE(week, nullptr);
    week->Init(*Mission(kWeekGift));
    engine::Node& gift = *week->GetNode()->Find("Item");
    EXPECT_EQ(week->GetNode()->Find("Image/Text")->GetComponent<engine::Text>()->GetText(), "150");
    EXPECT_EQ(gift.GetComponent<engine::Image>()->Sprite(), Common::GetSpriteNameByQuality(2));
    EXPECT_FALSE(gift.Find("RedPoint")->IsActiveSelf());
    gift.GetComponent<Ctrl_DailyGiftItem>()->Click();
    EXPECT_TRUE(Client().TipAdded("活跃度不足，无法领取"));

    auto* giftItem = gift.GetComponent<Ctrl_DailyGiftItem>();
    giftItem->Init(*Mission(kDayGift));
    EXPECT_TRUE(gift.Find("RedPoint")->IsActiveSelf());
    EXPECT_FALSE(gift.Find("ImageReward")->IsActiveSelf());
    giftItem->Click();
    ASSERT_TRUE(Client().WaitFor([] { return Mission(kDayGift)->state == 3; }));
    // The tile is drawn again from the updated record before its marks are checked.
    giftItem->Init(*Mission(kDayGift));
    EXPECT_FALSE(gift.Find("RedPoint")->IsActiveSelf());
    EXPECT_TRUE(gift.Find("ImageReward")->IsActiveSelf());
}

} // namespace
