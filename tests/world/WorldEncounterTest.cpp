/*
 * Plays wild battles and the world camera through a whole client session. The battle tests let a
 * monster reach the avatar, or ask for the fight directly, and follow curGameState into Fighting;
 * then they check what the server's reply, the way back from the battle or a new login makes of
 * it. The camera tests feed touches, mouse moves and direct calls to the one MainCameraController
 * and read curDis, curRayVec and the pitch back. A gesture is fed in steps with a Frame between
 * them.
 */
#include "WorldFixture.h"

#include "app/AudioModule.h"
#include "app/GameManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "net/proto/ProtoRecords.h"
#include "net/socket/NetMsg.h"
#include "state/Common.h"
#include "world/GameController.h"
#include "world/MainCameraController.h"
#include "world/MonsterGroupController.h"
#include "world/MonsterGroupModule.h"
#include "world/RoleController.h"
#include "world/WorldMath.h"
#include "world/ui/GameUI.h"

namespace {

class WorldEncounterTest : public WorldFixture {
protected:
    // The index is the place in the module's list, not the group's id_json, and must be below the
    // list's size.
    static MonsterGroupController* Group(size_t index) {
        return MonsterGroupModule::Instance()->listMGCtrl[index];
    }
    static MainCameraController& Camera() { return *MainCameraController::Instance(); }
};

TEST_F(WorldEncounterTest, AWildMonsterThatReachesTheAvatarStartsABattleTheServerAccepts) {
    EnterWorld("wild1", Wilds::Roaming);
    std::vector<int32_t> codes;
    // The address of codes is the key the listener is removed by, and the vector keeps the replies
    // in the order they came.
    NetMsg::ListenerMsg(ProtoDefine::BeginFightMonster_S2C, &codes, [&codes](IProtoRecord* record) {
        codes.push_back(static_cast<BeginFightMonster_S2C*>(record)->code);
    });
    Walk(1);
    MonsterGroupController* meadow = Group(0);
    // Pins that place 0 holds group 1, since the count of three and the place the avatar is put on
    // below belong to that group.
    ASSERT_EQ(meadow->id_json, 1);
    EXPECT_TRUE(meadow->isShow);
    EXPECT_EQ(meadow->listGMCtrl.size(), 3u);
    for (size_t i = 0; i < MonsterGroupModule::Instance()->listMGCtrl.size(); ++i) {
        if (WorldMath::FlatDistance(Group(i)->GetNode()->WorldPosition(), AvatarPos()) > 50) {
            EXPECT_FALSE(Group(i)->isShow) << Group(i)->id_json;
        }
    }

    PlaceAvatar(meadow->GetNode()->WorldPosition());
    // On the group's centre the avatar is soon met; 20 game seconds are the most the chase may
    // take.
    ASSERT_TRUE(WalkUntil([] { return World().curGameState == GameState::Fighting; }, 20));
    EXPECT_EQ(meadow->listGMCtrl.size(), 2u);
    EXPECT_EQ(Client().Shown("UI_Game"), nullptr);
    // The fight state may come before the server's answer, so the reply gets its own wait.
    ASSERT_TRUE(Client().WaitFor([&codes] { return !codes.empty(); }));
    EXPECT_EQ(codes.front(), 1);
    NetMsg::RemoveListenerMsg(ProtoDefine::BeginFightMonster_S2C, &codes);
    // The cast holds only because the session runs with NullAudioBackend, which can tell the clip
    // it was last given.
    auto& audio = static_cast<engine::NullAudioBackend&>(AudioModule::Instance()->Backend());
    EXPECT_EQ(audio.PlayingClip(engine::AudioChannel::Music), AudioModule::ClipName(MusicType::FightBG));

    // The battle hands the world back: the screen, the world music and the walking return.
    World().SwitchFightBack();
    EXPECT_NE(Client().Shown("UI_Game"), nullptr);
    EXPECT_EQ(audio.PlayingClip(engine::AudioChannel::Music), AudioModule::ClipName(MusicType::GameBG));
}

TEST_F(WorldEncounterTest, ABattleLeftUnfinishedIsResumedAtTheNextStartWithoutTheWorldShowing) {
    EnterWorld("resume1", Wilds::Roaming);
    CountReplies(ProtoDefine::BeginFightMonster_S2C);
    PlaceAvatar(Group(0)->GetNode()->WorldPosition());
    ASSERT_TRUE(WalkUntil([] { return World().curGameState == GameState::Fighting; }, 20));
    // The reply must be in before the client stops: without a battle begun on the server there is
    // nothing to resume.
    ASSERT_TRUE(Client().WaitFor([this] { return Received(ProtoDefine::BeginFightMonster_S2C) == 1; }));

    StopClient();
    // The resume is sent as the scene starts: the count begins before the login.
    StartClient();
    CountReplies(ProtoDefine::ConnectAgain_S2C);
    SubmitLogin("resume1", "pwresume1");
    // LogInToWorld would not do here: it waits for GameState::Game, while this login ends in
    // Fighting. The avatar's existence is the sign that the scene stands.
    ASSERT_TRUE(Client().WaitFor(
        [] { return GameController::Instance() && GameController::Instance()->roleCtrl(); }));
    EXPECT_NE(GameManager::Instance()->id_fight_connectagain, -1);
    EXPECT_EQ(World().curGameState, GameState::Fighting);
    EXPECT_EQ(Client().Shown("UI_Game"), nullptr);
    ASSERT_TRUE(Client().WaitFor([this] { return Received(ProtoDefine::ConnectAgain_S2C) == 1; }));
}

TEST_F(WorldEncounterTest, AWildStartTheServerRefusesLeavesTheWorldWalking) {
    EnterWorld("wild2");
    CountReplies(ProtoDefine::BeginFightMonster_S2C);
    // The start is asked for directly, with no group involved, and the server turns the id 99999
    // down. The state is Fighting at once, before any answer; the refusal puts it back to Game.
    World().FightMonster(99999, 1, WildMonsterType::Nomal);
    EXPECT_EQ(World().curGameState, GameState::Fighting);
    ASSERT_TRUE(Client().WaitFor([this] { return Received(ProtoDefine::BeginFightMonster_S2C) == 1; }));
    EXPECT_EQ(World().curGameState, GameState::Game);
    EXPECT_NE(Client().Shown("UI_Game"), nullptr);
}

TEST_F(WorldEncounterTest, OneFingerOnTheEmptyAreaOrbitsAndTwoPinchTheZoom) {
    EnterWorld("touch1");
    MainCameraController& camera = Camera();
    const float yaw = WorldMath::YawOf(camera.curRayVec);
    engine::Input::BeginTouch(5, {640, 400});
    Client().Frame();
    // The finger goes 60 to the right, so the yaw must change by 60 times roateSpeed. The frame
    // before lets the touch be seen at its starting point first.
    engine::Input::MoveTouch(5, {700, 400});
    Client().Frame();
    EXPECT_NEAR(Common::CheckAngles({0, WorldMath::YawOf(camera.curRayVec) - yaw, 0}).y,
                60 * camera.roateSpeed, 0.1f);
    // A second finger: spreading the two brings the camera nearer.
    const float distance = camera.curDis;
    engine::Input::BeginTouch(6, {900, 400});
    Client().Frame();
    // The gap between the fingers grows from 200 (700 to 900) to 300 (700 to 1000); at 0.01 for
    // each unit the camera comes 1 nearer.
    engine::Input::MoveTouch(6, {1000, 400});
    Client().Frame();
    EXPECT_NEAR(camera.curDis, distance - 100 * 0.01f, 1e-4f);
    engine::Input::EndTouch(6, {1000, 400});
    engine::Input::EndTouch(5, {700, 400});
    Client().Frame();
    EXPECT_FALSE(Client().Shown("UI_Game")->GetComponent<GameUI>()->isTouch);
}

TEST_F(WorldEncounterTest, TheCameraZoomsAndOrbitsWithinItsLimits) {
    EnterWorld("camera1");
    MainCameraController& camera = Camera();
    // A step that overshoots is cut to the limit, so the result does not depend on the distance
    // the camera began with.
    camera.CameraNearFar(-20);
    EXPECT_FLOAT_EQ(camera.curDis, camera.minDis);
    camera.CameraNearFar(50);
    EXPECT_FLOAT_EQ(camera.curDis, camera.maxDis);
    camera.CameraRotation(0, 200);
    EXPECT_NEAR(camera.Pitch(), camera.maxAngle, 0.01f);
    // Twice the first step, as it has to cross the range from the top limit down to the bottom
    // one.
    camera.CameraRotation(0, -400);
    EXPECT_NEAR(camera.Pitch(), camera.minAngle, 0.01f);

    // The wheel zooms in; the right button orbits about the avatar.
    camera.CameraNearFar(-5);
    const float distance = camera.curDis;
    engine::Input::AddMouseScroll(2);
    Client().Frame();
    // The scroll of 2 takes 2 off the distance. This holds only while the result stays above
    // minDis, where it would be cut.
    EXPECT_FLOAT_EQ(camera.curDis, distance - 2 * 1.0f);
    const Vec3 before = camera.curRayVec;
    engine::Input::MoveMouse({600, 300});
    engine::Input::PressMouse(1, {600, 300});
    Client().Frame();
    engine::Input::MoveMouse({700, 300});
    Client().Frame();
    engine::Input::ReleaseMouse(1, {700, 300});
    Client().Frame();
    EXPECT_NEAR(Common::CheckAngles({0, WorldMath::YawOf(camera.curRayVec) - WorldMath::YawOf(before), 0}).y,
                100 * camera.roateSpeed, 0.1f);
}

TEST_F(WorldEncounterTest, TheCameraStaysOnTheAvatarsSideOfAWall) {
    EnterWorld("camera2");
    // East of the mill, the camera behind the avatar would stand inside the house.
    PlaceAvatar({73.5f, 10, 59});
    MainCameraController& camera = Camera();
    // The ray points from the avatar to the camera, here mostly west and a little up. With curDis
    // at 10 the wall has to hold the camera within 3 of the avatar, yet curDis itself stays 10:
    // only the standing place is shortened, not the chosen zoom.
    camera.curRayVec = {-4, 1, 0};
    camera.curDis = 10;
    camera.CheckCameraPos();
    const float standing = Vec3::Distance(camera.GetNode()->WorldPosition(), camera.GetCenterPos());
    EXPECT_LT(standing, 3);
    EXPECT_FLOAT_EQ(camera.curDis, 10);
}

} // namespace
