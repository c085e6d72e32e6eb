// The monster screen over a collection of 200 monsters, headless: opening it (taken from the pool,
// every shown slot, the team and the panel drawn into the frame's draw list; goal under 16 ms), and
// a frame of scrolling its recycled slot grid (goal under 1 ms of CPU per frame).
#include "app/AppComponents.h"
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "base/TSingleton.h"
#include "config/JsonModule.h"
#include "engine/headless/HeadlessApplication.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDrawList.h"
#include "net/socket/NetMsg.h"
#include "state/RoleInfo.h"
#include "state/tiles/StateTileComponents.h"
#include "state/ui/StateUiComponents.h"
#include "state/ui/UI_Monster.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMonsters = 200;
constexpr float kFrame = 1.0f / 60;

class ClientWithCollection {
public:
    ClientWithCollection() {
        tables.Init();
        RegisterAppComponents();
        RegisterStateTileComponents();
        RegisterStateUiComponents();
        app.Scenes().Register("Start", [](engine::Scene&) {});
        app.Scenes().LoadScene("Start");
        engine::Scene& scene = *app.Scenes().ActiveScene();
        scene.CreateNode("Canvas")->AddComponent<engine::Canvas>();
        scene.CreateNode("Controller");
        engine::Node* root = scene.CreateNode("ParentManager");
        pool = root->AddComponent<PoolManager>();
        game = root->AddComponent<GameManager>();
        root->AddComponent<TipsModule>();
        pool->SetDataDirectory(SB_DATA_DIR);
        pool->Init();
        RoleInfo& role = *game->roleInfo;
        const auto& species = tables.listMonsterInfoJson;
        for (int i = 0; i < kMonsters; ++i) {
            auto monster = std::make_unique<MonsterInfo>();
            monster->Init(&role, i + 1, species[i % species.size()].id, 1 + i % 60, 1 + i % 15,
                          MonsterRandomAttrType::Wild, 0);
            monster->state = i < 6 ? MonsterState::Fight : MonsterState::Nomal;
            monster->num_state = i < 6 ? i : 0;
            role.listMonsterInfo.push_back(std::move(monster));
        }
        role.UpdateListFightMonsterInfo();
        app.RunFrames(1, kFrame);
    }
    ~ClientWithCollection() {
        app.Scenes().UnloadAll();
        TSingletons::DisposeAll();
        NetMsg::Reset();
        EventCenter::Reset();
    }

    // One frame as the program runs it: the loop's step and the widgets to draw.
    size_t Frame() {
        app.RunFrames(1, kFrame);
        return engine::CollectUiDrawList().size();
    }

    JsonModule tables{SB_DATA_DIR};
    engine::HeadlessApplication app;
    PoolManager* pool = nullptr;
    GameManager* game = nullptr;
};

void BM_OpenMonsterScreen(benchmark::State& state) {
    ClientWithCollection client;
    // The first opening makes the screen and its tiles; the player pays it once per session.
    client.pool->ShowUI<UI_Monster>("UI_Monster")->Close();
    for (auto _ : state) {
        UI_Monster* screen = client.pool->ShowUI<UI_Monster>("UI_Monster");
        benchmark::DoNotOptimize(client.Frame());
        state.PauseTiming();
        screen->Close();
        client.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMonsterScreen)->Unit(benchmark::kMillisecond);

void BM_FirstOpenMonsterScreen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto client = std::make_unique<ClientWithCollection>();
        state.ResumeTiming();
        client->pool->ShowUI<UI_Monster>("UI_Monster");
        benchmark::DoNotOptimize(client->Frame());
        state.PauseTiming();
        client.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstOpenMonsterScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScrollMonsterScreen(benchmark::State& state) {
    ClientWithCollection client;
    UI_Monster* screen = client.pool->ShowUI<UI_Monster>("UI_Monster");
    auto* scroll = screen->GetNode()->Find("ScrollSlots")->GetComponent<engine::ScrollRect>();
    client.Frame();
    float step = 37;
    for (auto _ : state) {
        // Down to the end of the collection and back up, a few rows a frame.
        if (scroll->VerticalNormalizedPosition() <= 0.0f)
            step = -37;
        else if (scroll->VerticalNormalizedPosition() >= 1.0f)
            step = 37;
        scroll->ScrollBy({0, step});
        benchmark::DoNotOptimize(client.Frame());
    }
}
BENCHMARK(BM_ScrollMonsterScreen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
