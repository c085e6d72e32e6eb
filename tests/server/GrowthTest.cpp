/*
 * Checks how monsters grow and what that costs: star promotion, re-rolled attributes, experience
 * items, learned skills and exchanged fragments. A test usually writes an exact purse and bag into
 * the save, sends requests that must be refused, then one that must succeed, and reads the pushed
 * messages to see what was taken. Since refusals come first, the later success also shows that
 * they cost nothing. The fixture replaces the game's clock, so that daily limits can be tested
 * without waiting.
 */
#include "CollectionFixture.h"
#include "server/game/MonsterFactory.h"
#include "state/GameMath.h"

#include <algorithm>
#include <atomic>

namespace {

class GrowthTest : public CollectionFixture {
protected:
    // The clock is set before the base class sets up the server, so the server never reads the
    // real time.
    void SetUp() override {
        GameMath::SetClock([this] { return m_Now.load(); });
        CollectionFixture::SetUp();
    }
    void TearDown() override {
        CollectionFixture::TearDown(); // the server reads the clock until it stops
        GameMath::SetClock(nullptr);
    }

    // Replaces the whole bag, not just the kinds listed, which is why the tests can compare
    // complete item strings afterwards.
    void SetMoneyAndBag(int32_t gold, int32_t diamond, const std::vector<server::ItemStack>& bag) {
        EditSave([&](server::Database&, server::RoleStore& roles) {
            roles.SetMoney(m_Id, gold, diamond, 0, 0);
            roles.ReplaceItems(m_Id, bag);
        });
    }

    // Takes the request by value so that it can fill in the role's id. It reads the reply alone;
    // messages pushed after it are left for the test to fetch.
    template <class Reply, class Request> std::optional<Reply> Ask(Request request) {
        request.id_info = m_Id;
        m_Client->Send(request);
        return Next<Reply>();
    }

    // Returns -1 when no reply came, so that silence is not taken for a refusal, which is 0.
    int32_t StarUp(int32_t monster, std::vector<int32_t> materials) {
        MonsterStarUp_C2S request;
        request.id_monsterSql = monster;
        request.listUseMonsterId = std::move(materials);
        auto reply = Ask<MonsterStarUp_S2C>(request);
        return reply ? reply->code : -1;
    }

    // Type 1 pays with diamonds and type 2 with a watched video.
    int32_t Reroll(int32_t monster, int32_t type) {
        MonsterRefreshAttr_C2S request;
        request.id_monsterSql = monster;
        request.refresh_type = type;
        auto reply = Ask<MonsterRefreshAttr_S2C>(request);
        return reply ? reply->code : -1;
    }

    // Read on the server's thread.
    std::atomic<int64_t> m_Now = 20000LL * 86400 + 3600;

    // Also refreshes m_ItemsLeft, which becomes empty when the reply is missing or carries no
    // text.
    int32_t UseExp(const std::string& items) {
        UseItem_MonsterExp_C2S request;
        request.id_monsterSql = StarterId();
        request.itemString = items;
        auto reply = Ask<UseItem_MonsterExp_S2C>(request);
        m_ItemsLeft = reply ? reply->itemString.value_or("") : "";
        return reply ? reply->code : -1;
    }
    // The item text of the last experience reply: the new counts of the kinds used.
    std::string m_ItemsLeft;
};

TEST_F(GrowthTest, StarPromotionTakesExactlyTheStarRowsPrice) {
    // Species 27 is the starter's own, so either of these two is a valid material.
    std::vector<int32_t> oneStar = AddMonsters(27, 2, 5, 1);
    // Each of these is wrong in one respect only: the first has another species, the second has
    // two stars instead of one.
    std::vector<int32_t> others = {AddMonsters(21, 1, 5, 1)[0], AddMonsters(27, 1, 5, 2)[0]};
    // Four stars: eight Starsand, 4800 gold and one one-star monster of the species.
    SetMoneyAndBag(4800, 0, {{20111, 8, ""}});
    struct Case {
        const char* why;
        std::vector<int32_t> materials;
    };
    // Money and Starsand are sufficient throughout, so a refusal can only come from the materials.
    for (const Case& refused : {Case{"no material", {}}, Case{"two materials", {oneStar[0], oneStar[1]}},
                                Case{"another species", {others[0]}}, Case{"other stars", {others[1]}},
                                Case{"itself", {StarterId()}}, Case{"unknown", {2147483647}}}) {
        SCOPED_TRACE(refused.why);
        EXPECT_EQ(StarUp(StarterId(), refused.materials), 0);
    }
    // The purse held exactly the price, so this succeeds only if the six refusals above took
    // nothing.
    ASSERT_EQ(StarUp(StarterId(), {oneStar[0]}), 1);
    auto collection = Next<GetListUserMonster_S2C>();
    ASSERT_TRUE(collection);
    auto promoted = std::ranges::find(collection->list, StarterId(), &MonsterData::id);
    ASSERT_NE(promoted, collection->list.end());
    EXPECT_EQ(promoted->id_quality, 5);
    EXPECT_EQ(promoted->curHp, server::MonsterFactory::MaxHp(*promoted)); // stays full
    EXPECT_EQ(promoted->decReward, "20111_5|1_500");
    EXPECT_FALSE(
        std::ranges::any_of(collection->list, [&](const MonsterData& m) { return m.id == oneStar[0]; }));
    auto info = Next<GetInfo_S2C>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->info->gold, 0);
    auto items = Next<GetAllItem_S2C>();
    ASSERT_TRUE(items);
    // 8 - 8 leaves no Starsand, and a kind that has run out disappears from the text instead of
    // staying with a count of 0.
    EXPECT_EQ(items->itemString.value_or(""), "");
    // Five stars cost more than is left.
    EXPECT_EQ(StarUp(StarterId(), {oneStar[1]}), 0);
}

TEST_F(GrowthTest, AMonsterAtFifteenStarsIsNotPromoted) {
    EditSave([&](server::Database&, server::RoleStore& roles) {
        std::optional<MonsterData> starter = roles.LoadMonster(m_Id, StarterId());
        server::MonsterFactory::SetStars(*starter, 15);
        roles.UpdateMonster(*starter);
        // Plenty of gold, so that a lack of it is not the reason for the refusal.
        roles.SetMoney(m_Id, 1000000, 0, 0, 0);
    });
    EXPECT_EQ(StarUp(StarterId(), {}), 0);
}

TEST_F(GrowthTest, ReRollsArePaidInDiamondsOrByFiveVideosADay) {
    // Forty diamonds pay for exactly one re-roll.
    SetMoneyAndBag(1000, 40, {});
    // 0 and 3 lie just outside the two valid types.
    EXPECT_EQ(Reroll(StarterId(), 0), 0);
    EXPECT_EQ(Reroll(StarterId(), 3), 0);
    ASSERT_EQ(Reroll(StarterId(), 1), 1);
    auto changed = Next<SendAnyMonsterData_S2C>();
    ASSERT_TRUE(changed);
    const MonsterAttribute& values = *changed->list.at(0).attribute;
    // Both ends, 15 and 31, are allowed for each of the six values.
    for (int32_t v : {values.hp, values.att, values.def, values.satt, values.sdef, values.speed})
        EXPECT_TRUE(v >= 15 && v <= 31) << v;
    auto info = Next<GetInfo_S2C>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->info->diamond, 0);
    EXPECT_EQ(Reroll(StarterId(), 1), 0); // no diamonds left

    for (int32_t video = 1; video <= 5; ++video) {
        ASSERT_EQ(Reroll(StarterId(), 2), 1) << video;
        ASSERT_TRUE(Next<SendAnyMonsterData_S2C>());
        auto paid = Next<GetInfo_S2C>();
        ASSERT_TRUE(paid);
        EXPECT_EQ(paid->info->diamond, 10 * video); // each video also gives ten diamonds
        auto other = Next<GetOtherInfo_S2C>();
        ASSERT_TRUE(other);
        // The day's video count is the last field of the text, after the final bar. Without a bar,
        // rfind + 1 wraps to 0 and the whole text is compared.
        EXPECT_EQ(other->otherData->substr(other->otherData->rfind('|') + 1), std::to_string(video));
    }
    // The sixth video is refused although 50 diamonds are in the purse by now: type 2 does not
    // fall back on paying.
    EXPECT_EQ(Reroll(StarterId(), 2), 0);
    // The clock stood still during the loop, so all five videos fell on one day; a full day more
    // starts a new count.
    m_Now += 86400; // the next local day
    EXPECT_EQ(Reroll(StarterId(), 2), 1);
}

TEST_F(GrowthTest, ExperienceItemsLevelUpToTheStarCap) {
    SetMoneyAndBag(0, 0, {{20002, 2, ""}, {20004, 30, ""}, {20041, 1, ""}});
    // In turn: nothing, an owned item that gives no experience, a count of zero, a negative one,
    // more than the two owned, a kind not owned, an id that is no number, and a missing count.
    for (const char* refused : {"", "20041_1", "20002_0", "20002_-1", "20002_3", "20001_1", "x_1", "20002"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(UseExp(refused), 0);
    }
    // Each item gives 500. The prices 216 and 343 are the cubes of 6 and 7, the levels reached,
    // and 1000 - 216 - 343 = 441.
    ASSERT_EQ(UseExp("20002_2"), 1); // 1000: level 5 -> 7 (216 + 343), 441 left over
    EXPECT_EQ(m_ItemsLeft, "20002_0") << "the reply carries what is left, for the client to merge";
    auto changed = Next<SendAnyMonsterData_S2C>();
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->list.at(0).level, 7);
    EXPECT_EQ(changed->list.at(0).exp, 441);
    auto items = Next<GetAllItem_S2C>();
    ASSERT_TRUE(items);
    EXPECT_EQ(items->itemString, "20004_30|20041_1");
    // One kind named twice adds up: 10 + 20 uses the whole stack of 30, at 8000 each. The reply
    // still lists the kind once.
    ASSERT_EQ(UseExp("20004_10|20004_20"), 1); // 240000, more than the 215441 to level 30 at four stars
    EXPECT_EQ(m_ItemsLeft, "20004_0");
    changed = Next<SendAnyMonsterData_S2C>();
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->list.at(0).level, 30);
    // What goes beyond the cap is dropped: 441 + 240000 - 215441 = 25000 is not kept as
    // experience.
    EXPECT_EQ(changed->list.at(0).exp, 0);
    ASSERT_TRUE(Next<GetAllItem_S2C>());
    // The bag holds the item this time, so a missing item cannot be the reason for the refusal.
    SetMoneyAndBag(0, 0, {{20001, 1, ""}});
    EXPECT_EQ(UseExp("20001_1"), 0); // at the cap
}

TEST_F(GrowthTest, ASkillIsReplacedOnlyByOneTheSpeciesHasLearned) {
    struct Case {
        int32_t slot, skill;
    };
    // Level 5 knows 10001, 10201, 10207; 10202 comes at level 11.
    for (Case refused : {Case{3, 10202}, {3, 10201}, {4, 10001}, {-1, 10001}, {3, 99999}, {3, -1}}) {
        // Slots run from 0 to 3, so 4 and -1 are out of range. 10201 is refused even though the
        // monster knows it at this level, and 99999 and -1 are not among its skills.
        ChangeSkill_C2S request;
        request.id_monsterSql = StarterId();
        request.index_skill = refused.slot;
        request.id_newSkill = refused.skill;
        auto reply = Ask<ChangeSkill_S2C>(request);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->code, 0) << refused.slot << " " << refused.skill;
    }
    // Levels 6 to 12 cost the sum of their cubes, 5859, which leaves 2141, short of the 2197 for
    // level 13. That passes level 11, where 10202 is learned.
    SetMoneyAndBag(0, 0, {{20004, 1, ""}}); // 8000: level 12
    ASSERT_EQ(UseExp("20004_1"), 1);
    ASSERT_TRUE(Next<SendAnyMonsterData_S2C>());
    ASSERT_TRUE(Next<GetAllItem_S2C>());
    // Repeats the first refused case, slot 3 with 10202; only the level has changed since.
    ChangeSkill_C2S learn;
    learn.id_monsterSql = StarterId();
    learn.index_skill = 3;
    learn.id_newSkill = 10202;
    auto reply = Ask<ChangeSkill_S2C>(learn);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 1);
    EXPECT_EQ(reply->id_monsterSql, StarterId());
    EXPECT_EQ(reply->id_newSkill, 10202);
    auto changed = Next<SendAnyMonsterData_S2C>();
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->list.at(0).listSkillId.at(3), 10202);
}

TEST_F(GrowthTest, FragmentsExchangeForAMonster) {
    SetMoneyAndBag(0, 0, {{21001, 50, ""}, {20090, 40, ""}});
    struct Case {
        int32_t species, index;
    };
    for (Case refused : {Case{4, 0}, {1, 3}, {1, -1}, {1, 2}, {-1, 0}}) {
        ExchangeMonster_C2S request;
        request.id_monster = refused.species;
        request.id_index = refused.index;
        auto reply = Ask<ExchangeMonster_S2C>(request);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->code, 0) << refused.species << " " << refused.index;
    }
    // Sent by hand and not through Ask, which would wait for the reply first, while here the new
    // monster is pushed ahead of it.
    ExchangeMonster_C2S request;
    request.id_monster = 1;
    request.id_index = 0; // 80: all 50 own fragments and 30 common ones
    request.id_info = m_Id;
    m_Client->Send(request);
    auto added = Next<SendAnyMonsterData_S2C>(); // before the answer, which names it
    ASSERT_TRUE(added);
    auto reply = Next<ExchangeMonster_S2C>();
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->code, 1);
    // The reply must name the very monster pushed before it, since the client finds it by that id.
    EXPECT_EQ(reply->id_monsterSql, added->list.at(0).id);
    EXPECT_EQ(added->list.at(0).id_monster, 1);
    EXPECT_EQ(added->list.at(0).level, 1);
    EXPECT_EQ(added->list.at(0).id_quality, 2);
    auto items = Next<GetAllItem_S2C>();
    ASSERT_TRUE(items);
    // The species' own fragments go first, all 50 of them, and the common ones fill the gap: 40 -
    // 30 = 10 remain.
    EXPECT_EQ(items->itemString, "20090_10");
}

} // namespace
