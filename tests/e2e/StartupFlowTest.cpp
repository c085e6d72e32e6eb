/*
 * Starts a client against a game server running in the same process and follows it from the stored
 * switches through the login screen to the game scene and the heartbeat. The tests build a folder,
 * then a server, then a client, and C++ destroys them in reverse, so the client ends before its
 * server and the folder goes last. A test moves the client on with Frame, Advance or PumpUntil,
 * then reads the result from GameManager, the scenes or the shown screens. Nothing is ready before
 * the first frame or pump, so that call comes ahead of the checks.
 */
#include "ClientHarness.h"
#include "MutingProxy.h"

#include "app/GameManager.h"
#include "app/WindowLog.h"
#include "app/startup/ClientScenes.h"
#include "app/startup/LoadingScene.h"
#include "app/startup/ParentManager.h"
#include "config/JsonModule.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "net/ui/ClientModule.h"
#include "state/Common.h"

#include <gtest/gtest.h>

namespace {

// An empty result means either that the node is not shown, that it has no Text, or that its text
// is empty; callers cannot tell these apart.
std::string ShownText(AutoplayScreens& screens, const std::string& path) {
    engine::Node* node = screens.Shown(path);
    const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "";
}

// Asks for the current loop at each call instead of keeping a reference, since each test's client
// brings its own run of the game.
engine::SceneManager& Scenes() {
    return engine::FrameLoop::Current().Scenes();
}

struct SwitchCase {
    const char* stored; // nullptr: never stored
    bool on;
};

TEST(StartupFlow, StoredSwitchesDecideMusicAndSoundAtTheNextStart) {
    // A missing or empty value counts as on. Of the other strings tried, "True" alone means on:
    // "1" and the lower-case "false" both give off.
    const SwitchCase cases[] = {{nullptr, true},  {"", true},       {"True", true},
                                {"False", false}, {"false", false}, {"1", false}};
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(never stored)");
        TestFolder folder;
        // The file must be saved before the client is built, because the switches are read at
        // start-up. For the nullptr case nothing is written at all.
        if (c.stored) {
            engine::PreferenceStore store(ClientHarness::PreferencesFile(folder.Path()));
            store.Set("isOpenMusic", c.stored);
            store.Set("isOpenSound", c.stored);
            ASSERT_TRUE(store.Save());
        }
        InProcessServer server(folder.Path());
        ClientHarness client(folder.Path(), server.Port());
        client.Frame();
        // Asserted rather than expected, as the next lines dereference the instance.
        ASSERT_NE(GameManager::Instance(), nullptr);
        EXPECT_EQ(GameManager::Instance()->isOpenMusic, c.on);
        EXPECT_EQ(GameManager::Instance()->isOpenSound, c.on);
    }
}

TEST(StartupFlow, ChangedSwitchesAreStoredAndReadBackAtTheNextStart) {
    TestFolder folder;
    InProcessServer server(folder.Path());
    {
        // The inner scope ends the first client before the second starts on the same folder, so
        // the switches can pass between them through what was stored.
        ClientHarness client(folder.Path(), server.Port());
        client.Frame();
        GameManager::Instance()->ChangeOpenMusic();
        // With nothing stored both switches start on, so one change turns music off and must leave
        // sound alone.
        EXPECT_FALSE(GameManager::Instance()->isOpenMusic);
        EXPECT_TRUE(GameManager::Instance()->isOpenSound);
    }
    {
        ClientHarness client(folder.Path(), server.Port());
        client.Frame();
        EXPECT_FALSE(GameManager::Instance()->isOpenMusic);
        EXPECT_TRUE(GameManager::Instance()->isOpenSound);
        // Music goes from off back to on and sound from on to off, which gives the "True" and
        // "False" read from the file below.
        GameManager::Instance()->ChangeOpenMusic();
        GameManager::Instance()->ChangeOpenSound();
    }
    engine::PreferenceStore stored(ClientHarness::PreferencesFile(folder.Path()));
    EXPECT_EQ(stored.Get("isOpenMusic"), "True");
    EXPECT_EQ(stored.Get("isOpenSound"), "False");
}

TEST(StartupFlow, RootObjectServicesAndTheLoginScreenAfterTheHandshake) {
    TestFolder folder;
    InProcessServer server(folder.Path());
    ClientHarness client(folder.Path(), server.Port());
    client.Frame();
    ASSERT_NE(ParentManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->canvasSize.x, 1280);
    EXPECT_EQ(GameManager::Instance()->canvasSize.y, 720);
    EXPECT_EQ(GameManager::Instance()->id_info, -1);
    EXPECT_EQ(GameManager::Instance()->id_fight_connectagain, -1);
    EXPECT_EQ(GameManager::Instance()->num_heartBeat, 0);
    ASSERT_NE(GameManager::Instance()->roleInfo, nullptr);

    std::shared_ptr<const engine::Texture> preview = Common::LoadTexture("RenderTexture3DObject");
    ASSERT_NE(preview, nullptr) << "the built-in render texture declarations are read";
    EXPECT_EQ(preview->Width(), 512);
    // An unknown name gives null instead of an error, so the null checks around it do tell a found
    // picture from a missing one.
    EXPECT_EQ(Common::LoadTexture("NoSuchPicture"), nullptr);
    EXPECT_NE(Common::LoadTexture("btn_blue"), nullptr)
        << "the sprite packages' pictures are drawable by name";

    auto* console = Scenes().Persistent().Find("WindowLog");
    ASSERT_NE(console, nullptr);
    ASSERT_NE(console->GetComponent<WindowLog>(), nullptr);
    EXPECT_FALSE(console->GetComponent<WindowLog>()->visible);
    // The key has to be down while a frame runs for the console to notice it; releasing it before
    // the first Frame would hide the press.
    engine::Input::PressKey(engine::Key::BackQuote);
    client.Frame();
    engine::Input::ReleaseKey(engine::Key::BackQuote);
    client.Frame();
    EXPECT_TRUE(console->GetComponent<WindowLog>()->visible) << "the back-quote key opens the console";

    // The login screen waits for the handshake with the server, which takes no fixed number of
    // frames, so this pumps until it appears.
    ASSERT_TRUE(client.PumpUntil([&] { return client.Screens().Shown("LoginUI") != nullptr; }));
    auto* flow = Scenes().Find("LoadingScene")->GetComponent<LoadingScene>();
    EXPECT_EQ(flow->nodeLoginUI, client.Screens().Shown("LoginUI"));
    EXPECT_EQ(flow->canvas, Scenes().Find("Canvas"));
}

TEST(StartupFlow, ASecondRootAndASecondGameManagerLeaveTheFirstInPlace) {
    TestFolder folder;
    InProcessServer server(folder.Path());
    ClientHarness client(folder.Path(), server.Port());
    client.Frame();
    ParentManager* root = ParentManager::Instance();
    GameManager* manager = GameManager::Instance();
    engine::Node* extra = Scenes().ActiveScene()->CreateNode("Extra");
    extra->AddComponent<ParentManager>(StartupSettings{});
    auto* second = extra->AddComponent<GameManager>();
    // One frame gives the added components the chance to start; the checks would otherwise prove
    // nothing about what a second pair does.
    client.Frame();
    EXPECT_EQ(ParentManager::Instance(), root);
    EXPECT_EQ(GameManager::Instance(), manager);
    // The first manager has its roleInfo after one frame, so null here shows that the second did
    // not set itself up.
    EXPECT_EQ(second->roleInfo, nullptr);
    EXPECT_EQ(extra->GetComponent<ClientModule>(), nullptr) << "the second root attached no services";
}

TEST(StartupFlow, NewRoleEntersTheGameSceneShowingEveryValueFrom1To100) {
    TestFolder folder;
    InProcessServer server(folder.Path());
    ClientHarness client(folder.Path(), server.Port());
    ASSERT_TRUE(client.RegisterAndLogin("flowuser1", "secret12"));
    EXPECT_GT(GameManager::Instance()->id_info, 0);
    ASSERT_TRUE(client.CreateRole("Flowhero"));

    // The scene loads on a worker, so the wait is bounded by wall time, not by a count of frames.
    std::vector<int> shown;
    // Runs at every pump and records a value when the text differs from the last one recorded.
    // After 41, another "41%" adds nothing, while "42%" adds 42, since stoi stops at the percent
    // sign.
    auto recordShownValue = [&] {
        std::string text = ShownText(client.Screens(), "UI_LoadingScene/TextNum");
        if (text.empty() || text == "0%") // the value the screen starts from
            return;
        if (shown.empty() || std::to_string(shown.back()) + "%" != text)
            shown.push_back(std::stoi(text));
    };
    // Recording comes before the scene check, so the value on screen is also taken in the pump
    // that ends the wait.
    ASSERT_TRUE(client.PumpUntil([&] {
        recordShownValue();
        return client.Screens().InGameScene();
    }));
    // The count and the loop together rule out gaps and steps back: 5, 4, 5 would add entries, and
    // a jump from 5 to 7 would lose one.
    ASSERT_EQ(shown.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(shown[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(client.Screens().Shown("UI_LoadingScene"), nullptr);

    for (const char* name : {"Main Camera", "MapCamera", "NodeRole", "NodeMonsterGroup", "Controller"})
        EXPECT_NE(Scenes().ActiveScene()->Root().FindDeep(name), nullptr) << name;
    // These nodes outlive the change of scene because they are persistent, whereas the
    // LoadingScene node goes with its scene.
    for (const char* name : {"ParentManager", "Canvas", "Cen3DObj"})
        EXPECT_NE(Scenes().Persistent().Find(name), nullptr) << name;
    EXPECT_EQ(Scenes().Find("LoadingScene"), nullptr);
    // The role's info is pushed after the creation reply, so it may land after the scene change.
    EXPECT_TRUE(client.PumpUntil([] { return GameManager::Instance()->roleInfo->userName == "Flowhero"; }));
}

TEST(StartupFlow, HeartbeatGoesEveryTwoSecondsAndIsAnswered) {
    TestFolder folder;
    InProcessServer server(folder.Path());
    ClientHarness client(folder.Path(), server.Port());
    ASSERT_TRUE(client.RegisterAndLogin("beatuser1", "secret12"));
    GameManager& manager = *GameManager::Instance();
    // The counter rises when a beat is sent and returns to 0 when the answer arrives. Each round
    // therefore sees 0 at 1.9 s, 1 at 2.0 s, and 0 again after pumping.
    for (int beat = 0; beat < 3; ++beat) {
        client.Advance(1.9f);
        EXPECT_EQ(manager.num_heartBeat, 0) << "beat " << beat;
        client.Advance(0.1f);
        EXPECT_EQ(manager.num_heartBeat, 1) << "beat " << beat;
        EXPECT_TRUE(client.PumpUntil([&] { return manager.num_heartBeat == 0; })) << "beat " << beat;
    }
    EXPECT_FALSE(client.Screens().TipBox().has_value());
}

TEST(StartupFlow, ServerThatStopsAnsweringHeartbeatsLeadsToTheNoticeAndItsQuitEndsTheGame) {
    TestFolder folder;
    InProcessServer server(folder.Path());
    MutingProxy proxy(server.Port());
    // The client must connect to the proxy's port; connected straight to the server, it would not
    // be affected by Mute.
    ClientHarness client(folder.Path(), proxy.Port());
    ASSERT_TRUE(client.RegisterAndLogin("muteuser1", "secret12"));
    // Muted after the login, which itself needs the server's answers.
    proxy.Mute();
    GameManager& manager = *GameManager::Instance();
    // Beats at 2 s and 4 s stay unanswered, which is still tolerated; the one due at 6 s brings
    // the notice.
    client.Advance(4.0f);
    EXPECT_EQ(manager.num_heartBeat, 2);
    EXPECT_FALSE(client.Screens().TipBox().has_value());
    client.Advance(2.0f);
    client.Frame();
    ASSERT_TRUE(client.Screens().TipBox().has_value());
    EXPECT_EQ(*client.Screens().TipBox(),
              JsonModule::Instance()->GetLanguageStrById(GameManager::kHeartBeatLostTextId));
    // Without this, a text missing from the language data could match the tip box as empty on both
    // sides.
    EXPECT_FALSE(client.Screens().TipBox()->empty());
    // Four seconds would carry two more beats, so a counter still at 0 shows that sending has
    // ended.
    client.Advance(4.0f);
    EXPECT_EQ(manager.num_heartBeat, 0) << "the check stops once the notice is up";

    // The notice alone does not end the game; the click on its button does.
    EXPECT_FALSE(client.ExitRequested());
    ASSERT_TRUE(client.Screens().Click("UI_ConnectLost/BtnQuit"));
    EXPECT_TRUE(client.ExitRequested());
}

} // namespace
