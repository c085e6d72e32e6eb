// A frame of the world: the avatar walking through the village under the main screen, with 50
// NPCs shown and 50 wild monsters roaming near it. Goals: under 1 ms of CPU headless, under 4 ms
// on the engine's thread in a window. "Process" adds Mesa's GL thread and the software
// rasteriser's threads when the window is drawn by Mesa's llvmpipe, as under Xvfb; glThreadMs is
// the GL thread's CPU per frame.
#include "ClientHarness.h"
#include "TestServer.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "app/startup/ClientComponents.h"
#include "app/startup/ClientScenes.h"
#include "app/startup/ClientTexts.h"
#include "base/TSingleton.h"
#include "config/LanguageSetting.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/nav/SceneNavMesh.h"
#include "engine/prefab/Prefab.h"
#include "engine/sdl/SdlApplication.h"
#include "net/socket/NetMsg.h"
#include "world/GameController.h"
#include "world/GameMonsterController.h"
#include "world/MonsterGroupController.h"
#include "world/MonsterGroupModule.h"
#include "world/NpcController.h"
#include "world/NpcModule.h"
#include "world/WorldScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kNpcs = 50;
constexpr int kMonsters = 50;
constexpr float kFrame = 1.0f / 60;

bool PumpUntil(const std::function<void()>& frame, const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        frame();
        std::this_thread::yield();
    }
    return true;
}

// The CPU seconds Mesa's GL thread has run, from the kernel's count; 0 without one.
double GlThreadSeconds() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (!name.ends_with(":gl0"))
            continue;
        std::ifstream stat(task.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The fields after the name in brackets: state is the 3rd, user and system time the 14th and 15th.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int index = 3; index <= 15 && fields >> field; ++index)
            if (index >= 14)
                ticks += std::stod(field);
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return 0;
}

// Fills the village with NPC placements and the meadow's group with roaming monsters, beyond
// their chase distance from the avatar.
void Crowd() {
    engine::Node* npcs = WorldScene::Find("NodeNpcObj");
    const Vec3 birth{61, 10, 65};
    auto near = [&] {
        int count = 0;
        for (NpcController* npc : NpcModule::Instance()->listNpcCtrl)
            count += Vec3::Distance(npc->GetNode()->WorldPosition(), birth) <= 45 ? 1 : 0;
        return count;
    };
    for (int i = 0; near() < kNpcs; ++i) {
        engine::Node* node = npcs->CreateChild("BenchNpc" + std::to_string(i));
        node->SetWorldPosition(
            {52.0f + static_cast<float>(i % 9) * 2.5f, 10, 57.0f + static_cast<float>(i / 9) * 3});
        auto* npc = node->AddComponent<NpcController>();
        npc->id_json = 1 + i % 17;
        npc->Place();
        NpcModule::Instance()->listNpcCtrl.push_back(npc);
    }
    MonsterGroupController* meadow = MonsterGroupModule::Instance()->listMGCtrl.front();
    meadow->ShowListGameMonster();
    while (meadow->listGMCtrl.size() < kMonsters)
        meadow->ShowOneGameMonster();
}

bool EnterWorld(AutoplayScreens& screens, const std::function<void()>& frame,
                const std::function<void()>& walk, const std::string& account) {
    AccountSteps steps{screens, frame, [&](const auto& condition) { return PumpUntil(frame, condition); }};
    if (!steps.RegisterAndLogin(account, "secret12") || !steps.CreateRole("B" + account))
        return false;
    if (!PumpUntil(walk, [] {
            return GameController::Instance() && GameController::Instance()->curGameState == GameState::Game;
        }))
        return false;
    Crowd();
    return true;
}

// The avatar paces the village east and west: the camera, the near list and the mini-map follow.
void Pace(long frame) {
    const bool east = frame / 90 % 2 == 0;
    engine::Input::ReleaseKey(east ? engine::Key::A : engine::Key::D);
    engine::Input::PressKey(east ? engine::Key::D : engine::Key::A);
}

void HeadlessWorldFrame(benchmark::State& state) {
    TestFolder folder;
    InProcessServer server(folder.Path());
    ClientHarness client(folder.Path(), server.Port());
    if (!EnterWorld(
            client.Screens(), [&] { client.Frame(); }, [&] { client.Frame(kFrame); }, "benchworld1")) {
        state.SkipWithError("the world was not reached");
        return;
    }
    long frame = 0;
    for (auto _ : state) {
        Pace(frame++);
        client.Frame(kFrame);
    }
    engine::Input::ReleaseKey(engine::Key::D);
    engine::Input::ReleaseKey(engine::Key::A);
    if (GameController::Instance()->curGameState != GameState::Game)
        state.SkipWithError("a wild monster started a battle");
    state.counters["npcs"] = static_cast<double>(NpcModule::Instance()->GetListShowNpcCtrl().size());
    state.counters["monsters"] =
        static_cast<double>(MonsterGroupModule::Instance()->listMGCtrl.front()->listGMCtrl.size());
}

void WindowedWorldFrame(benchmark::State& state) {
    TestFolder folder;
    InProcessServer server(folder.Path());
    LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    ClientComponents::RegisterAll();
    engine::SdlApplicationOptions options;
    options.vsync = false;
    options.texts = ClientTexts::Collect(SB_DATA_DIR);
    auto app = std::make_unique<engine::SdlApplication>(options);
    if (!app->Open()) {
        state.SkipWithError("no window: run under a display (xvfb-run -a)");
        return;
    }
    StartupSettings settings;
    settings.dataDir = SB_DATA_DIR;
    settings.serverPort = server.Port();
    settings.preferencesFile = folder.Path() / "preferences.json";
    settings.protectionKeyFile = folder.Path() / "protected.key";
    ClientScenes::Register(app->Scenes(), settings);
    app->Scenes().LoadScene(ClientScenes::kStartScene);
    {
        AutoplayScreens screens;
        if (!EnterWorld(
                screens, [&] { app->RunFrame(0); }, [&] { app->RunFrame(kFrame); }, "benchworld2")) {
            state.SkipWithError("the world was not reached");
            return;
        }
        long frame = 0;
        const double glThreadBefore = GlThreadSeconds();
        for (auto _ : state) {
            Pace(frame++);
            app->RunFrame(kFrame);
        }
        state.counters["glThreadMs"] =
            (GlThreadSeconds() - glThreadBefore) * 1000 / static_cast<double>(frame);
        engine::Input::ReleaseKey(engine::Key::D);
        engine::Input::ReleaseKey(engine::Key::A);
        state.counters["meshes"] = app->Renderer().MeshesDrawn();
    }
    app->Scenes().UnloadAll();
    TSingletons::DisposeAll();
    NetMsg::Reset();
    EventCenter::Reset();
    LanguageSetting::Reset();
}

// The walkable mesh of the world scene, baked as the scene starts (and again when a block clears).
void BakeWorldMesh(benchmark::State& state) {
    ClientComponents::RegisterAll();
    std::ifstream in(ClientScenes::GameSceneFile(SB_DATA_DIR));
    std::stringstream text;
    text << in.rdbuf();
    std::unique_ptr<engine::Node> scene = engine::Prefab::InstantiateText(text.str());
    engine::Node* terrain = scene ? scene->FindDeep("Terrain") : nullptr;
    if (!terrain) {
        state.SkipWithError("no world scene");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SceneNavMesh::Bake(*terrain, GameController::NavSettings()));
}

} // namespace

BENCHMARK(BakeWorldMesh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(HeadlessWorldFrame)->Name("WorldFrame/Headless")->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(WindowedWorldFrame)
    ->Name("WorldFrame/Windowed/Thread")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK(WindowedWorldFrame)
    ->Name("WorldFrame/Windowed/Process")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->MeasureProcessCPUTime();

BENCHMARK_MAIN();
