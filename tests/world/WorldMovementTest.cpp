/*
 * Walks the avatar by key, stick and automatic path, and checks the main screen around it. Manual
 * walks hold an input for a stretch of game time and compare positions before and after. Automatic
 * ones pass MoveToPos a callback that counts arrivals, because isAutoMove ends on success, failure
 * and cancelling alike. Where the server has a say, as with position reports, purchases and the
 * return to the birth point, the test waits for the answer before it looks at the result.
 */
#include "WorldFixture.h"

#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/RoleInfo.h"
#include "world/GameController.h"
#include "world/RoleController.h"
#include "world/WorldMath.h"

namespace {

const Vec3 kBirth{61, 10, 65};

class WorldMovementTest : public WorldFixture {};

TEST_F(WorldMovementTest, TheAvatarIsTheShowMonsterAtTheBirthPointUnderTheMainScreen) {
    EnterWorld("walker1");
    EXPECT_LT(WorldMath::FlatDistance(AvatarPos(), kBirth), 0.5f);
    ASSERT_NE(Avatar().modelGO(), nullptr);
    // 21 is the monster EnterWorld gives the new role, so the avatar's speed must come from this
    // row.
    const MonsterInfoJsonItem* row = JsonModule::Instance()->GetMonsterInfoJsonItemById(21);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(Avatar().agent(), nullptr);
    EXPECT_FLOAT_EQ(Avatar().agent()->Speed(), row->moveSpeed * RoleController::kSpeedFactor);
    engine::Node* screen = Client().Shown("UI_Game");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Find("NodeRole/Text")->GetComponent<engine::Text>()->GetText(), "Wwalker1");
    EXPECT_EQ(screen->Find("NodeRole/TextLevel")->GetComponent<engine::Text>()->GetText(), "Lv 1");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(UnexpectedErrors().empty()) << UnexpectedErrors().front();
    // Each button opens its screen when the screen is built; otherwise a click shows nothing and
    // logs nothing.
    const std::pair<const char*, const char*> kButtons[] = {
        {"UI_Game/NodeButtons/BtnMonster", "UI_Monster"},   {"UI_Game/NodeButtons/BtnBag", "UI_Bag"},
        {"UI_Game/NodeButtons/BtnGoldShop", "UI_GoldShop"}, {"UI_Game/NodeButtons/BtnArena", "UI_Arena"},
        {"UI_Game/NodeButtons/BtnMission", "UI_Mission"},   {"UI_Game/NodeRole/NodeIcon", "UI_User"}};
    for (const auto& [button, key] : kButtons) {
        // The log keeps its earlier errors, so a click is judged by whether the count has grown.
        const size_t lines = m_Log.Texts(LogLevel::Error).size();
        EXPECT_TRUE(Client().Click(button)) << button;
        const std::vector<std::string> errors = m_Log.Texts(LogLevel::Error);
        EXPECT_EQ(errors.size(), lines) << button << ": " << errors.back();
        engine::Node* opened = Client().Shown(key);
        EXPECT_EQ(opened != nullptr, PoolManager::Instance()->HasTemplate(key)) << key;
        // The screen goes back to the pool before the next turn, so that the next button is
        // clicked with the main screen uncovered.
        if (opened)
            PoolManager::Instance()->putPoolObj(opened, PoolType::GameUI);
    }
}

// The main screen's currency bar is the shared tile: icons, the role's values, no background,
// and a purchase made from the main screen's shop shows on it.
TEST_F(WorldMovementTest, TheCurrencyBarShowsTheRolesMoneyAndFollowsItsChanges) {
    EnterWorld("walker6");
    // A reference, so role.gold follows the server's updates; the value before the purchase has to
    // be copied for the comparison.
    const RoleInfo& role = Role();
    engine::Node* bar = Client().Shown("UI_Game")->Find("NodeTop/Item_TopMoney");
    ASSERT_NE(bar, nullptr);
    // Reads the widget anew at each call, so the last check sees what is shown after the purchase.
    auto text = [bar](const char* path) { return bar->Find(path)->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(text("NodeGold/TextNum"), std::to_string(role.gold));
    EXPECT_EQ(text("NodeDiamond/TextNum"), std::to_string(role.diamond));
    EXPECT_FALSE(bar->Find("ImgBg")->IsActiveSelf());
    EXPECT_EQ(bar->Find("NodeGold/ImgIcon")->GetComponent<engine::Image>()->Sprite(), "icon_gold");
    EXPECT_EQ(bar->Find("NodeDiamond/ImgIcon")->GetComponent<engine::Image>()->Sprite(), "icon_diamond");

    const int32_t before = role.gold;
    ASSERT_TRUE(Client().Click("UI_Game/NodeButtons/BtnGoldShop"));
    ASSERT_NE(Client().Shown("UI_GoldShop"), nullptr);
    ASSERT_TRUE(Client().Click("UI_GoldShop/NodeInfo/BtnBuy"));
    ASSERT_TRUE(WalkUntil([&] { return role.gold < before; }, 5));
    EXPECT_EQ(text("NodeGold/TextNum"), std::to_string(role.gold));
}

TEST_F(WorldMovementTest, ThePositionIsReportedEveryFiveSecondsWhileMovingAndNeverWhileStill) {
    EnterWorld("walker2");
    CountReplies(ProtoDefine::UpdateRolePos_S2C);

    // Long enough for two reports if standing still were reported too.
    Walk(12);
    EXPECT_EQ(Received(ProtoDefine::UpdateRolePos_S2C), 0);

    const Vec3 start = AvatarPos();
    HoldKey(engine::Key::W, 12);
    // The camera looks along +z at the start, so W walks that way.
    EXPECT_GT(AvatarPos().z, start.z + 5);
    Walk(6);
    // Twelve seconds of walking hold two full intervals, ending at about 5 and 10. A third report
    // may follow for the last stretch, and the six seconds of standing leave time for it and its
    // reply, hence two or three.
    const int reports = Received(ProtoDefine::UpdateRolePos_S2C);
    EXPECT_GE(reports, 2);
    EXPECT_LE(reports, 3);
    // Once the last stretch is reported, two more intervals must add nothing.
    Walk(12);
    EXPECT_EQ(Received(ProtoDefine::UpdateRolePos_S2C), reports);

    // The server keeps what the last report said and sends it back with the role.
    ASSERT_TRUE(Client().WaitFor([] { return WorldMath::FlatDistance(Role().pos, AvatarPos()) < 0.01f; }));
}

TEST_F(WorldMovementTest, TheArrowKeysAndAGamepadsLeftStickDriveTheAvatarToo) {
    EnterWorld("walker3");
    const Vec3 start = AvatarPos();
    HoldKey(engine::Key::Right, 1.5f);
    EXPECT_GT(AvatarPos().x, start.x + 2);
    // The mini-map's arrow turns with the avatar, which faces east now.
    engine::Node* arrow = Client().Shown("UI_Game")->Find("MiniMap/Image/ImageRole");
    // The arrow turns about z against the avatar's turn about y: a yaw of 90 shows as -90.
    EXPECT_NEAR(arrow->LocalEulerAngles().z, -Avatar().GetNode()->LocalEulerAngles().y, 0.01f);
    EXPECT_NEAR(Avatar().GetNode()->LocalEulerAngles().y, 90, 0.5f);
    EXPECT_EQ(Avatar().curState, RoleState::Idle);

    const Vec3 before = AvatarPos();
    // The stick stays pushed until it is set again, so the avatar is still moving when the second
    // is over. Down on the stick walks towards -z.
    engine::Input::SetSticks({0, -1}, {});
    Walk(1);
    EXPECT_TRUE(Avatar().isMove);
    engine::Input::SetSticks({}, {});
    // One frame is needed for the centred stick to be read.
    Client().Frame();
    EXPECT_FALSE(Avatar().isMove);
    EXPECT_LT(AvatarPos().z, before.z - 2);
}

TEST_F(WorldMovementTest, TheReturnToTheBirthPointAsksFirstThenGoesWhereTheServerSays) {
    EnterWorld("walker4");
    HoldKey(engine::Key::W, 3);
    // The avatar must be clearly away from the birth point, or the return below would prove
    // nothing.
    ASSERT_GT(WorldMath::FlatDistance(AvatarPos(), kBirth), 3);
    ASSERT_TRUE(Client().Click("UI_Game/NodeButtons/BtnBackBorn"));
    ASSERT_NE(Client().Shown("UI_Confirm"), nullptr);
    // The open question alone must not move the avatar; the request follows only on BtnSure.
    EXPECT_GT(WorldMath::FlatDistance(AvatarPos(), kBirth), 3);
    ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
    ASSERT_TRUE(Client().WaitFor([] { return WorldMath::FlatDistance(AvatarPos(), kBirth) < 0.6f; }));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "SetRolePos_S2C 成功"));
}

TEST_F(WorldMovementTest, AnAutomaticWalkArrivesOnceAndOneThatCannotGoOnGivesUp) {
    EnterWorld("walker5");
    int arrived = 0;
    // The callback stands for arrival only. Its counter shows both a missing and a repeated call.
    Avatar().MoveToPos({70, 10, 66}, [&arrived] { ++arrived; });
    ASSERT_TRUE(WalkUntil([] { return !Avatar().isAutoMove; }, 10));
    EXPECT_EQ(arrived, 1);
    // The walk may end a little short of its target: anything up to 2 away counts as there.
    EXPECT_LE(WorldMath::FlatDistance(AvatarPos(), {70, 10, 66}), 2.0f);
    Walk(2);
    EXPECT_EQ(arrived, 1);

    // Inside the elder's house: no path, the avatar does not get anywhere.
    int stalled = 0;
    Avatar().MoveToPos({54, 10, 60}, [&stalled] { ++stalled; });
    // The time limit covers the giving up: isAutoMove must fall within 4 seconds though the target
    // is never reached.
    ASSERT_TRUE(WalkUntil([] { return !Avatar().isAutoMove; }, 4));
    EXPECT_TRUE(Client().TipAdded("目标位置无法寻路到达"));
    // Giving up drops the callback, so whatever was to happen on arrival does not.
    EXPECT_EQ(stalled, 0);
    EXPECT_EQ(Avatar().curState, RoleState::Idle);
}

TEST_F(WorldMovementTest, PressingTheJoystickCancelsAnAutomaticWalkAndItsArrival) {
    EnterWorld("walker6");
    int arrived = 0;
    Avatar().MoveToPos({80, 10, 66}, [&arrived] { ++arrived; });
    Walk(0.5f);
    // The key is pressed half a second into the walk, while the target some 19 units away is still
    // far off.
    HoldKey(engine::Key::S, 0.5f);
    EXPECT_FALSE(Avatar().isAutoMove);
    // Ten seconds more would bring out an arrival that was only delayed and not dropped.
    Walk(10);
    EXPECT_EQ(arrived, 0);
}

} // namespace
