/*
 * Brings a role into the world scene and gives the tests their game clock. EnterWorld makes the
 * role and hands over to LogInToWorld, which waits for the avatar and the Game state; World,
 * Avatar and the helpers built on them need the scene to stand. Game time passes through Step,
 * which Walk, WalkUntil and HoldKey repeat. Counted replies gather in m_Replies until the
 * destructor takes the listeners off.
 */
#include "WorldFixture.h"

#include "app/GameManager.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/TestDriver.h"
#include "net/socket/NetMsg.h"
#include "state/Common.h"
#include "world/GameController.h"
#include "world/MonsterGroupController.h"
#include "world/MonsterGroupModule.h"
#include "world/RoleController.h"

void WorldFixture::EnterWorld(const std::string& account, Wilds wilds) {
    CreateRole(account, "W" + account, 21);
    LogInToWorld(account, wilds);
}

void WorldFixture::LogInToWorld(const std::string& account, Wilds wilds) {
    LogIn(account);
    ASSERT_TRUE(Client().WaitFor([] {
        return GameController::Instance() && GameController::Instance()->roleCtrl() &&
               GameController::Instance()->curGameState == GameState::Game;
    })) << "scene "
        << Client().ActiveSceneName() << "; errors: " << ::testing::PrintToString(UnexpectedErrors());
    Client().Frame();
    if (wilds == Wilds::Calm) {
        // Hiding deals with the monsters already out; the module is switched off so that its later
        // frames bring out no more.
        MonsterGroupModule::Instance()->SetEnabled(false);
        for (MonsterGroupController* group : MonsterGroupModule::Instance()->listMGCtrl)
            group->HideListGameMonster();
    }
}

GameController& WorldFixture::World() {
    return *GameController::Instance();
}

RoleController& WorldFixture::Avatar() {
    return *World().roleCtrl();
}

Vec3 WorldFixture::AvatarPos() {
    return Avatar().GetNode()->WorldPosition();
}

void WorldFixture::PlaceAvatar(Vec3 position) {
    World().SetRolePos("1_" + Common::Vector3ToString(position, ','));
    Client().Frame();
}

WorldFixture::~WorldFixture() {
    // The callbacks capture this, so they must go before the map they write to.
    for (ProtoDefine id : m_Counted)
        NetMsg::RemoveListenerMsg(id, this);
}

void WorldFixture::CountReplies(ProtoDefine id) {
    m_Counted.push_back(id);
    NetMsg::ListenerMsg(id, this, [this, id](IProtoRecord*) { ++m_Replies[id]; });
}

void WorldFixture::HoldKey(engine::Key key, float seconds) {
    engine::Input::PressKey(key);
    Walk(seconds);
    // The frame after the release lets it take effect, so the caller finds the avatar stopped.
    engine::Input::ReleaseKey(key);
    Client().Frame();
}

bool WorldFixture::ClickNode(engine::Node* node) {
    return node && engine::test::ClickAt(engine::test::CenterOf(*node)) != nullptr;
}

void WorldFixture::Step() {
    Client().AdvanceAnswered(SessionHarness::FrameSeconds);
}

void WorldFixture::Walk(float seconds) {
    // Half a frame of slack rounds to whole frames: a time of 2.4 frames takes 2 steps, one of 2.6
    // takes 3.
    for (float walked = 0; walked + SessionHarness::FrameSeconds * 0.5f < seconds;
         walked += SessionHarness::FrameSeconds)
        Step();
}

bool WorldFixture::WalkUntil(const std::function<bool()>& condition, float maxSeconds) {
    for (float walked = 0; walked < maxSeconds; walked += SessionHarness::FrameSeconds) {
        if (condition())
            return true;
        Step();
    }
    // The last step may have met the condition; with maxSeconds 0 this is the only check.
    return condition();
}

int WorldFixture::Received(ProtoDefine id) const {
    auto found = m_Replies.find(id);
    return found == m_Replies.end() ? 0 : found->second;
}
