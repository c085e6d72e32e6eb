/*
 * Runs client and server together and checks that what the server stores for a role reaches the
 * client's copy of it. A test usually edits the save first, then enters the game, sends a request
 * through a client module and waits for the answer's log line or for the mirrored data to change.
 * Events raised on the way are counted or recorded, since other parts of the client react to those
 * rather than to the data. Several tests also send a request the client itself would have stopped,
 * to see the server refuse it. Answers arrive while the client is being waited on, so a check made
 * without a wait covers something that must already have happened.
 */
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "config/JsonModule.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "net/session/ClientItemModule.h"
#include "net/session/ClientNpcBlockModule.h"
#include "net/session/ClientOtherModule.h"
#include "net/session/ClientSkillModule.h"
#include "net/socket/NetMsg.h"
#include "state/ItemModule.h"
#include "state/RoleInfo.h"
#include "support/ModuleSessionFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

std::string ItemName(int32_t id) {
    return JsonModule::Instance()->GetLanguageStrById(
        JsonModule::Instance()->GetItemInfoJsonItemById(id)->idL_name);
}

int32_t Owned(const RoleInfo& role, int32_t id) {
    return ItemModule::GetItemInfoById(role.listItemInfo, id).num;
}

class RoleRecordSessionTest : public ModuleSessionFixture {
protected:
    OtherInfo& Other() { return GameManager::Instance()->otherInfo; }
    ClientOtherModule& Module() { return ClientOtherModule::Instance(); }

    // Counts the broadcasts of the event from now on.
    int& CountBroadcasts(EventListenerType type) {
        // The map keeps its elements in place when others are added, so the returned reference
        // stays valid for later calls with another type. The counter starts at 0, and its address
        // doubles as the listener's key, which keeps it apart from listeners registered under the
        // fixture.
        int& count = m_Broadcasts[static_cast<int>(type)];
        EventCenter::AddListener<>(type, &count, [&count] { ++count; });
        return count;
    }

    std::map<int, int> m_Broadcasts;
};

TEST_F(RoleRecordSessionTest, OtherRecordIsMirroredAtLoginAndBroadcast) {
    StartClient();
    // Registered before the login, because the record arrives with it and a later listener would
    // miss the single broadcast expected below.
    int& updates = CountBroadcasts(EventListenerType::UpdateOtherInfo);
    SubmitLogin("keeper", "pwkeeper");
    ASSERT_TRUE(Client().WaitFor([&] { return Other().id_info == m_RoleId; }));
    EXPECT_EQ(Other().id, m_RoleId);
    EXPECT_EQ(Other().id_guide, 0);
    EXPECT_EQ(Other().listCurAdNum, std::vector<int32_t>{0});
    EXPECT_EQ(updates, 1);
}

TEST_F(RoleRecordSessionTest, GuideAdvancesOnlyOnceItsStoryMissionIsGone) {
    EnterGame();
    Module().ChangeGuide_C2S(); // the first story mission is still open
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "OnChangeGuide_S2C 失败"));
    EXPECT_EQ(Other().id_guide, 0);
    StopClient();

    // The mission is changed while no client runs, so the second EnterGame loads the edited state.
    // State 2 is what lets the claim below take the mission off the list.
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare("UPDATE missions SET state = 2 WHERE role_id = ? AND mission_id = 10001")
            .Bind(1, m_RoleId)
            .Run();
    });
    EnterGame();
    // The log may already hold refusals from before this point, so the later check compares
    // against this count instead of expecting zero.
    const int refused = m_Log->Count(LogLevel::Info, "OnChangeGuide_S2C 失败");
    int& updates = CountBroadcasts(EventListenerType::UpdateOtherInfo);
    auto claim = std::make_unique<RewardMission_C2S>();
    claim->id_info = m_RoleId;
    claim->id_mission = 10001;
    // Sent straight through NetMsg, so no module call of the test asks for the guide step. The
    // step to 1 has to come from the client's own reaction to the mission list.
    NetMsg::SendMsg(RewardMission_C2S::Id, std::move(claim));
    // The guide asks for its next step itself once the mission list lacks its mission.
    ASSERT_TRUE(Client().WaitFor([&] { return Other().id_guide == 1; }));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(m_Log->Count(LogLevel::Info, "OnChangeGuide_S2C 失败"), refused)
        << "only the first was refused";
}

TEST_F(RoleRecordSessionTest, GoldShopPurchaseIsTippedAndMirrored) {
    EnterGame();
    ASSERT_EQ(Role().gold, 1000);
    int& bagUpdates = CountBroadcasts(EventListenerType::UpdateAllItemInfo);

    // Two cost 1400 against 1000 gold, so the call returns false and the tip is there at once,
    // without waiting for an answer.
    EXPECT_FALSE(Module().BuyGoldShopItem(9, 2)); // 2 x 700
    EXPECT_TRUE(Client().TipAdded("金币不足"));
    ASSERT_TRUE(Module().BuyGoldShopItem(9, 1));
    ASSERT_TRUE(Client().WaitFor([&] { return Client().TipAdded("购买成功"); }));
    // One purchase leaves 1000 - 700 = 300 gold. Gold and item are awaited together, as the
    // success tip alone does not show that both have been mirrored.
    ASSERT_TRUE(Client().WaitFor([&] { return Role().gold == 300 && Owned(Role(), 20002) == 1; }));
    EXPECT_GE(bagUpdates, 1);

    // Goes round the price check in BuyGoldShopItem by sending the request directly. With 300 gold
    // against a price of 700 the refusal must leave the gold as it is.
    Module().BuyItemByGoldShop_C2S(9, 1); // the server refuses too
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "BuyItemByGoldShop_S2C 失败"));
    EXPECT_EQ(Role().gold, 300);
}

TEST_F(RoleRecordSessionTest, ExperienceItemLevelsUpAndTheNewSkillIsLearnt) {
    EditSave([&](server::Database&, server::RoleStore& roles) {
        // The bag is replaced by a single piece of 20004, so using one must bring the count to 0
        // and a second use has nothing to spend.
        roles.ReplaceItems(m_RoleId, {{20004, 1, ""}});
    });
    EnterGame();
    std::vector<std::vector<int32_t>> levelUps;
    EventCenter::AddListener<std::vector<int32_t>>(
        EventListenerType::Monster_LevelUp, this,
        [&levelUps](const std::vector<int32_t>& e) { levelUps.push_back(e); });
    // Pins the starting level, because the expected event and the skill learnt below both depend
    // on the climb from 5 to 12.
    ASSERT_EQ(Monster(StarterId())->level, 5);

    ASSERT_TRUE(ClientItemModule::Instance().UseMonsterExpItem(*Monster(StarterId()), 20004, 1)); // 8000
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "UseItem_MonsterExp_S2C 成功"));
    ASSERT_TRUE(
        Client().WaitFor([&] { return Monster(StarterId())->level == 12 && Owned(Role(), 20004) == 0; }));
    // The event carries the monster, its old level and its new one. A climb of seven levels gives
    // one event, not one for each level passed.
    EXPECT_EQ(levelUps, (std::vector<std::vector<int32_t>>{{StarterId(), 5, 12}}));

    // Level 12 has learnt 10202, which the starter does not know yet.
    std::vector<std::pair<int32_t, int32_t>> changed;
    EventCenter::AddListener<int32_t, int32_t>(
        EventListenerType::ChangeSkillFinish_S2C, this,
        [&changed](const int32_t& monster, const int32_t& skill) { changed.emplace_back(monster, skill); });
    ClientSkillModule::Instance().ChangeSkill_C2S(StarterId(), 3, 10202);
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "ChangeSkill_S2C 成功"));
    // Checked without another wait, so the event must have been raised by the time the success
    // line is seen. The monster's skill list gets its own wait below because it may be updated
    // later.
    EXPECT_EQ(changed, (std::vector<std::pair<int32_t, int32_t>>{{StarterId(), 10202}}));
    ASSERT_TRUE(Client().WaitFor([&] { return Monster(StarterId())->listSkillInfo.at(3).id == 10202; }));

    ClientSkillModule::Instance().ChangeSkill_C2S(StarterId(), 3, 10202); // known now
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "ChangeSkill_S2C 失败"));
    // The last argument joins item id and count with an underscore, here one piece of 20004.
    // Calling the request directly skips UseMonsterExpItem, so the server is the one to refuse.
    ClientItemModule::Instance().UseItem_MonsterExp_C2S(m_RoleId, StarterId(), "20004_1"); // none left
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "UseItem_MonsterExp_S2C 失败"));
    EXPECT_EQ(changed.size(), 1u);
}

TEST_F(RoleRecordSessionTest, FragmentsExchangeForTheMonsterShownAfterwards) {
    EditSave([&](server::Database&, server::RoleStore& roles) {
        // The price is 80. The 50 own fragments go first and the common ones fill the gap of 30,
        // which should leave 0 and 10.
        roles.ReplaceItems(m_RoleId, {{21001, 50, ""}, {20090, 40, ""}});
    });
    EnterGame();
    std::vector<int32_t> shown;
    // Replaces the screen that presents a new monster with a recorder, so the test can tell which
    // monsters were presented and how often.
    Module().SetNewMonsterScreen([&shown](const MonsterInfo& monster) { shown.push_back(monster.id); });

    Module().ClickExchange(1, 0); // 80: all 50 own fragments and 30 common ones
    const engine::Node* dialog = Client().Shown("UI_Confirm");
    ASSERT_TRUE(dialog);
    // The text must name the split actually charged, 50 and 30, with item names taken from the
    // same language table the client reads.
    EXPECT_EQ(dialog->Find("TextContent")->GetComponent<engine::Text>()->GetText(),
              "是否使用50个" + ItemName(21001) + "和30个" + ItemName(20090) + "进行兑换?");
    ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
    ASSERT_TRUE(Client().WaitFor([&] { return !shown.empty(); }));
    // Looking the monster up by the id just shown also proves that the role's own list holds it by
    // then.
    const MonsterInfo* added = Monster(shown[0]);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->id_monster, 1);
    EXPECT_EQ(added->level, 1);
    EXPECT_EQ(added->id_quality, 2);
    ASSERT_TRUE(Client().WaitFor([&] { return Owned(Role(), 21001) == 0 && Owned(Role(), 20090) == 10; }));

    // Ten common fragments are left against a price of 80, so the click ends in a tip. The direct
    // request after it draws the server's refusal.
    Module().ClickExchange(1, 0);
    EXPECT_TRUE(Client().TipAdded("碎片不足"));
    Module().ExchangeMonster_C2S(1, 0);
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "ExchangeMonster_S2C 失败"));
    // A hand-made success answer goes straight to the handler. Its id is the largest int32_t,
    // which no monster of this role has, so the lookup fails and nothing may be shown.
    ExchangeMonster_S2C unknown;
    unknown.code = 1;
    unknown.id_monsterSql = 2147483647;
    Module().OnExchangeMonster_S2C(unknown);
    EXPECT_EQ(shown.size(), 1u) << "neither the refusal nor a monster the client does not know is shown";
}

TEST_F(RoleRecordSessionTest, ArenaBlockIsClearedAtItsScore) {
    EditSave([&](server::Database& db, server::RoleStore&) {
        // A best score of 400 exactly meets the requirement of block 10 and stays below the 1200
        // of block 16, so one save covers both the refusal and the boundary.
        db.Prepare("UPDATE arenas SET score_max = 400 WHERE role_id = ?").Bind(1, m_RoleId).Run();
    });
    EnterGame();
    int& blockUpdates = CountBroadcasts(EventListenerType::UpdateNpcBlock);

    ClientNpcBlockModule::Instance().ChangeNpcBlockInfo_C2S(16); // opens at 1200
    ASSERT_TRUE(WaitForLog(LogLevel::Info, "ChangeNpcBlockInfo_S2C 失败"));
    EXPECT_EQ(Role().listStrNpcBlockId, "");
    EXPECT_EQ(blockUpdates, 0);

    // What the answer itself changed, before the role record that follows it.
    std::optional<std::pair<std::string, int>> atAnswer;
    // Registered after the refusal of block 16, so that answer cannot fill the snapshot. The
    // values expected below also require the module to have handled the answer before this
    // listener runs.
    NetMsg::ListenerMsg(ProtoDefine::ChangeNpcBlockInfo_S2C, this,
                        [&](IProtoRecord*) { atAnswer.emplace(Role().listStrNpcBlockId, blockUpdates); });
    ClientNpcBlockModule::Instance().ChangeNpcBlockInfo_C2S(10); // opens at 400
    ASSERT_TRUE(Client().WaitFor([&] { return atAnswer.has_value(); }));
    EXPECT_EQ(atAnswer->first, "10");
    EXPECT_EQ(atAnswer->second, 1);
    // The first update came from the answer itself and the second comes with the role record,
    // which must confirm the same block list and not add to it.
    ASSERT_TRUE(Client().WaitFor([&] { return blockUpdates == 2; })) << "the role record follows";
    EXPECT_EQ(Role().listStrNpcBlockId, "10");
}

} // namespace
