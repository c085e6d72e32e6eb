/*
 * Brings up the server and the windowed client for each GUI test and takes down the state they
 * share afterwards. The server starts first because the client's settings need its port, and
 * components are registered before the start scene is loaded.
 */
#include "ClientWindowTest.h"

#include "app/EventCenter.h"
#include "app/startup/ClientComponents.h"
#include "app/startup/ClientScenes.h"
#include "app/startup/ClientTexts.h"
#include "app/startup/StartupSettings.h"
#include "base/TSingleton.h"
#include "config/LanguageSetting.h"
#include "net/socket/NetMsg.h"
#include "server/ServerOptions.h"

void ClientWindowTest::SetUp() {
    LanguageSetting::SetLanguage(Language());
    m_Server = std::make_unique<InProcessServer>(
        m_Folder.Path(), [this](server::ServerOptions& options) { AdjustServer(options); });
    ClientComponents::RegisterAll();
    engine::SdlApplicationOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.texts = ClientTexts::Collect(SB_DATA_DIR);
    m_App = std::make_unique<engine::SdlApplication>(options);
    // A failure here returns from SetUp early. TearDown still runs, with no autoplay screens and
    // no scene loaded.
    ASSERT_TRUE(m_App->Open()) << "no window: the test must run under a display (xvfb-run)";
    StartupSettings settings;
    settings.dataDir = SB_DATA_DIR;
    settings.serverPort = m_Server->Port();
    settings.preferencesFile = m_Folder.Path() / "preferences.json";
    settings.protectionKeyFile = m_Folder.Path() / "protected.key";
    ClientScenes::Register(m_App->Scenes(), settings);
    m_App->Scenes().LoadScene(ClientScenes::kStartScene);
    m_Screens = std::make_unique<AutoplayScreens>();
}

void ClientWindowTest::TearDown() {
    m_Screens.reset();
    if (m_App)
        m_App->Scenes().UnloadAll();
    // Scenes are unloaded before the singletons go, since their nodes may still use them while
    // being destroyed. The resets after it clear static state that would carry over into the next
    // test in the process.
    TSingletons::DisposeAll();
    NetMsg::Reset();
    EventCenter::Reset();
    LanguageSetting::Reset();
}
