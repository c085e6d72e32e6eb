// A battle's frame: 12 animated monsters (the built model packages, templates/model/monster/,
// taken in turn) and 6 skill effects from their built packages playing over them, each started again when it
// ends. Goal: under 2 ms of CPU per frame on the engine thread. "Windowed" is the whole frame in the window
// (loop, particle simulation, draw lists, GL calls); "Headless" is the engine's part alone, no drawing.
#include "config/AssetPackage.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/prefab/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/sdl/SdlApplication.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Build() places monsters in columns of six, so this count, the literal 6 used there and the
// length of kEffects belong together.
constexpr int kMonsters = 12;
// Package files carry these names in lower case; Build() converts them, so "Fx_Volt_Hit" is read
// from fx_volt_hit.bundle3d.
constexpr const char* kEffects[] = {"Fx_Ember_Burst", "Fx_Tide_Bolt",    "Fx_Grove_Aura",
                                    "Fx_Volt_Hit",    "Fx_Quake_Ground", "Teleport_4"};
constexpr const char* kTriggers[] = {"AttTrigger", "HitTrigger", "SattTrigger", "IdleTrigger"};
// A fixed step, so each frame simulates the same amount of time however long it takes to compute.
constexpr float kFrame = 1.0f / 60;

// The template a built package holds; empty when it cannot be read.
std::string PackagedTemplate(const std::filesystem::path& path) {
    std::string error;
    std::optional<::AssetPackage> package = ::AssetPackage::Open(path.string(), error);
    return package ? std::string(package->FirstText()) : std::string();
}

// Passing an error code makes a missing folder yield an empty list instead of an exception.
// Directory order is unspecified, so which model stands in which place can differ between
// machines.
std::vector<std::string> MonsterModels() {
    std::vector<std::string> models;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(SB_DATA_DIR) / "templates/model/monster", error)) {
        models.push_back(PackagedTemplate(entry.path()));
    }
    return models;
}

// Two rows of six facing each other, the effects on the first six.
class BattleFrame {
public:
    // Runs as the scene's builder when the scene loads. Models or effects that cannot be
    // instantiated are skipped, and Complete() tells afterwards whether enough was built to
    // measure.
    void Build(Scene& scene) {
        Node* eye = scene.CreateNode("MainCamera");
        eye->SetLocalPosition({0, 6, -12});
        eye->LookAt({0, 0, 0});
        eye->AddComponent<Camera>()->SetMain(true);
        std::vector<std::string> models = MonsterModels();
        if (models.empty()) {
            return;
        }
        // The lists hold plain pointers to components owned by the scene's nodes, so entries from
        // an earlier build must not stay behind.
        m_Animators.clear();
        m_Effects.clear();
        for (int i = 0; i < kMonsters; ++i) {
            // The modulo reuses models when there are fewer than twelve: with five, monster 7
            // takes model 2.
            std::unique_ptr<Node> model = Prefab::InstantiateText(models[i % models.size()]);
            if (!model) {
                continue;
            }
            Node* monster = scene.Add(std::move(model));
            float side = i < kMonsters / 2 ? -1.0f : 1.0f;
            // Columns are 2 apart from x = -5 to 5, and the rows stand at z = -3 and 3. Monster 7
            // is in column 1 of the second row, at x = -3, z = 3.
            monster->SetLocalPosition({static_cast<float>(i % 6) * 2.0f - 5.0f, 0, side * 3.0f});
            m_Animators.push_back(monster->GetComponent<Animator>());
        }
        for (int i = 0; i < 6; ++i) {
            std::string key = kEffects[i];
            // The unsigned char parameter matters because tolower is undefined for negative
            // values.
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            std::unique_ptr<Node> tree = Prefab::InstantiateText(PackagedTemplate(
                std::filesystem::path(SB_DATA_DIR) / "templates/effect" / (key + ".bundle3d")));
            if (!tree) {
                continue;
            }
            Node* effect = scene.Add(std::move(tree));
            // Same column formula and the first row's z, so effect i sits on monster i.
            effect->SetLocalPosition({static_cast<float>(i) * 2.0f - 5.0f, 0, -3.0f});
            // One effect may consist of several particle layers, and each is tracked and restarted
            // by itself.
            for (ParticleEffect* layer : effect->GetComponentsInChildren<ParticleEffect>())
                m_Effects.push_back(layer);
        }
    }

    // Keeps every monster acting and every effect playing, as a busy battle does.
    void Direct(int frame) {
        // Every 45 frames, 0.75 s of simulated time, each monster gets the next trigger, offset by
        // its index so that neighbours differ. At frame 90 monster 3 gets (2 + 3) % 4 = 1,
        // "HitTrigger".
        if (frame % 45 == 0) {
            for (size_t i = 0; i < m_Animators.size(); ++i) {
                // A model without an Animator leaves a null entry, which keeps the other monsters'
                // indices in place.
                if (m_Animators[i])
                    m_Animators[i]->SetTrigger(kTriggers[(frame / 45 + i) % std::size(kTriggers)]);
            }
        }
        for (ParticleEffect* effect : m_Effects) {
            if (!effect->IsPlaying())
                effect->Play();
        }
    }

    // Requires all twelve models but only one effect layer, so it does not prove that all six
    // effects loaded.
    bool Complete() const { return m_Animators.size() == kMonsters && !m_Effects.empty(); }

    int Particles() const {
        int count = 0;
        for (const ParticleEffect* effect : m_Effects)
            count += static_cast<int>(effect->Particles().size());
        return count;
    }

private:
    std::vector<Animator*> m_Animators;
    std::vector<ParticleEffect*> m_Effects;
};

void Windowed(benchmark::State& state) {
    SdlApplicationOptions options;
    options.title = "effects bench";
    // With vsync on, the time would mostly be waiting for the display.
    options.vsync = false;
    SdlApplication app(options);
    if (!app.Open()) {
        state.SkipWithError("no window: run under a display (xvfb-run -a)");
        return;
    }
    BattleFrame battle;
    // The builder refers to battle, which must therefore still exist when the scene loads.
    // Complete() is read right after LoadScene, so the build has to be finished by then.
    app.Scenes().Register("Battle", [&battle](Scene& scene) { battle.Build(scene); });
    app.Scenes().LoadScene("Battle");
    if (!battle.Complete()) {
        state.SkipWithError("the built model and effect packages are missing: build sb_app_data first");
        return;
    }
    int frame = 0;
    // One simulated second runs untimed, so that particles are already in the air when measuring
    // starts. The counter carries on into the timed loop, which keeps the trigger rhythm unbroken.
    for (; frame < 60; ++frame) {
        battle.Direct(frame);
        app.RunFrame(kFrame);
    }
    for (auto _ : state) {
        battle.Direct(frame++);
        app.RunFrame(kFrame);
    }
    // Read once after the loop, so these show the state at the end and not an average over frames.
    state.counters["meshes"] = app.Renderer().MeshesDrawn();
    state.counters["particles"] = app.Renderer().Scene().ParticlesDrawn();
}

// Same scene, warm-up and direction as Windowed, but stepping a bare FrameLoop, so the difference
// between the two shows the cost of the window and drawing.
void Headless(benchmark::State& state) {
    FrameLoop loop;
    BattleFrame battle;
    loop.Scenes().Register("Battle", [&battle](Scene& scene) { battle.Build(scene); });
    loop.Scenes().LoadScene("Battle");
    if (!battle.Complete()) {
        state.SkipWithError("the built model and effect packages are missing: build sb_app_data first");
        return;
    }
    int frame = 0;
    for (; frame < 60; ++frame) {
        battle.Direct(frame);
        loop.Step(kFrame);
    }
    for (auto _ : state) {
        battle.Direct(frame++);
        loop.Step(kFrame);
    }
    // There is no renderer to ask here, so this counts the particles held by the effects, where
    // Windowed reports those drawn.
    state.counters["particles"] = battle.Particles();
}

} // namespace

// Windowed is judged by wall time, since drawing can wait on work outside this thread's CPU time;
// Headless keeps the default CPU time.
BENCHMARK(Windowed)->Name("BattleFrame/Windowed")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Headless)->Name("BattleFrame/Headless")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
