#include "app/startup/ParentManager.h"

#include "app/AudioModule.h"
#include "app/GameManager.h"
#include "app/LogModule.h"
#include "app/PoolManager.h"
#include "app/PreferenceModule.h"
#include "app/ScreenTexts.h"
#include "app/TipsModule.h"
#include "app/startup/ClientScenes.h"
#include "base/TextTranslation.h"
#include "config/JsonModule.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/FrameLoop.h"
#include "engine/prefab/AssetPackage.h"
#include "engine/prefab/Prefab.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/LocalizedText.h"
#include "features/ui/Item_DailyMission.h"
#include "features/ui/RewardAdModule.h"
#include "net/ui/ClientModule.h"
#include "state/Common.h"
#include "world/GameController.h"
#include "world/GuideModule.h"

#include <future>

ParentManager::ParentManager(StartupSettings settings) : m_Settings(std::move(settings)) {}

ParentManager::~ParentManager() = default;

void ParentManager::Awake() {
    if (!ClaimInstance())
        return;
    engine::SceneManager& scenes = engine::FrameLoop::Current().Scenes();
    scenes.DontDestroyOnLoad(GetNode());
    for (const char* name : {kCanvasName, kPreviewName})
        if (engine::Node* node = scenes.Find(name))
            scenes.DontDestroyOnLoad(node);
}

void ParentManager::Start() {
    if (!IsInstance())
        return;
    AttachServices();
    InitialiseServices();
}

// The rewarded videos start with the game scene; the world scene's own start takes this over once
// it exists.
void ParentManager::Update() {
    if (m_AdsStarted || !IsInstance())
        return;
    const engine::Scene* scene = engine::FrameLoop::Current().Scenes().ActiveScene();
    if (!scene || scene->Name() != ClientScenes::kGameScene)
        return;
    m_AdsStarted = true;
    RewardAdModule::Instance()->Init();
}

void ParentManager::OnDestroy() {
    if (IsInstance())
        TextTranslation::SetTranslator({});
    ReleaseInstance();
}

// Each service becomes its class's instance as it is made; the preferences come before the game
// manager, which reads them when it wakes.
void ParentManager::AttachServices() {
    engine::Node* root = GetNode();
    ClientModule::SetServerAddress(m_Settings.serverHost, m_Settings.serverPort);
    root->AddComponent<ClientModule>();
    m_JsonModule = std::make_unique<JsonModule>(m_Settings.dataDir);
    root->AddComponent<LogModule>();
    if (m_Settings.preferencesFile.empty())
        root->AddComponent<PreferenceModule>();
    else
        root->AddComponent<PreferenceModule>(m_Settings.preferencesFile, m_Settings.protectionKeyFile);
    root->AddComponent<PoolManager>()->SetDataDirectory(m_Settings.dataDir);
    root->AddComponent<GameManager>()->SetExitAction(m_Settings.exitAction);
    root->AddComponent<TipsModule>();
    root->AddComponent<RewardAdModule>();
    auto* audio = root->AddComponent<AudioModule>();
    // Opening the device is left to a thread of its own, off the way to the first drawn screen.
    if (m_Settings.makeAudioBackend)
        audio->UseBackendWhenReady(std::async(std::launch::async, m_Settings.makeAudioBackend));
    audio->SetSwitches([] { return GameManager::Instance() && GameManager::Instance()->isOpenMusic; },
                       [] { return GameManager::Instance() && GameManager::Instance()->isOpenSound; });
    root->AddComponent<GuideModule>();
    // The mission screen's rows reach the world's routing, which lives beside their library.
    Item_DailyMission::SetGoAction([](MissionType type, int32_t id_go) {
        if (GameController* world = GameController::Instance())
            world->GoByMissionType(type, id_go);
    });
}

void ParentManager::InitialiseServices() {
    PoolManager* pools = PoolManager::Instance();
    m_JsonModule->SetEffectIndexBuilder([pools](const auto& effects) { pools->InitEffectDic(effects); });
    m_JsonModule->Init();
    ScreenTexts::Load(m_Settings.dataDir);
    ScreenTexts::Install();
    engine::LocalizedText::SetProvider([](int id) { return JsonModule::Instance()->GetLanguageStrById(id); });
    UsePictures();
    pools->Init();
    AudioModule::Instance()->Init();
    AttachConsole();
    ClientModule::Instance()->Init();
}

// Built-in pictures are files of the data folder's resources; the game's logic reaches them by name.
void ParentManager::UsePictures() {
    engine::TextureLibrary::Instance().SetResourceFolder(m_Settings.dataDir + "/resources");
    Common::SetTextureLoader(
        [](const std::string& name) { return engine::TextureLibrary::Instance().Load(name); });
}

// The console and the frame-rate label live on a canvas of their own that survives scene changes.
void ParentManager::AttachConsole() {
    std::unique_ptr<engine::AssetPackage> package = PoolManager::Instance()->GetAB(kConsolePackage);
    if (!package)
        return;
    if (std::unique_ptr<engine::Node> console = engine::Prefab::Instantiate(*package, kConsoleName))
        engine::FrameLoop::Current().Scenes().Persistent().Add(std::move(console));
}
