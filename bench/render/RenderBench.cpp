// A windowed frame: 200 lit meshes seen by the main camera, under a canvas covered with 240
// panels and 240 labels in Chinese and English. Goal: under 4 ms of CPU per frame.
// "Thread" counts the engine's own thread (events, loop, draw lists, GL calls); "Process" adds
// the software rasteriser's threads when it is Mesa's llvmpipe, as under Xvfb.
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdl/SdlApplication.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace engine;

namespace {

constexpr int PanelColumns = 20;
constexpr int PanelRows = 12;
constexpr const char* Labels[] = {"请输入账号", "Arena 竞技场", "背包 Bag", "Mission 任务"};

void BuildWorld(Scene& scene, int meshCount) {
    Node* cameraNode = scene.CreateNode("MainCamera");
    cameraNode->SetLocalPosition({0, 12, -30});
    cameraNode->LookAt({0, 0, 0});
    cameraNode->AddComponent<Camera>()->SetMain(true);
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule};
    for (int i = 0; i < meshCount; ++i) {
        Node* node = scene.CreateNode("Mesh" + std::to_string(i));
        node->SetLocalPosition(
            {static_cast<float>(i % 20) * 2.0f - 19.0f, 0, static_cast<float>(i / 20) * 2.0f});
        auto* mesh = node->AddComponent<MeshRenderer>();
        mesh->SetShape(shapes[i % 4]);
        mesh->SetColor({0.2f + 0.004f * static_cast<float>(i), 0.5f, 0.8f, 1});
    }
}

void BuildCanvas(Scene& scene) {
    Node* canvasNode = scene.CreateNode("Canvas");
    canvasNode->AddComponent<Canvas>()->SetReferenceResolution({1280, 720});
    const float width = 1280.0f / PanelColumns;
    const float height = 720.0f / PanelRows;
    for (int row = 0; row < PanelRows; ++row) {
        for (int column = 0; column < PanelColumns; ++column) {
            Node* panel = canvasNode->CreateChild("Panel");
            auto* rect = panel->AddComponent<RectTransform>();
            rect->SetAnchoredPosition({(static_cast<float>(column) + 0.5f) * width - 640.0f,
                                       (static_cast<float>(row) + 0.5f) * height - 360.0f});
            rect->SetSizeDelta({width - 4, height - 4});
            panel->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.1f, 0.4f});
            Node* labelNode = panel->CreateChild("Label");
            labelNode->AddComponent<RectTransform>()->SetSizeDelta({width - 4, height - 4});
            auto* label = labelNode->AddComponent<Text>();
            label->SetText(Labels[(row + column) % 4]);
            label->SetFontSize(14);
        }
    }
}

void WindowedFrame(benchmark::State& state) {
    SdlApplicationOptions options;
    options.title = "render bench";
    options.vsync = false;
    options.texts.assign(std::begin(Labels), std::end(Labels));
    SdlApplication app(options);
    if (!app.Open()) {
        state.SkipWithError("no window: run under a display (xvfb-run -a)");
        return;
    }
    const int meshCount = static_cast<int>(state.range(0));
    const bool withUi = state.range(1) != 0;
    app.Scenes().Register("Bench", [meshCount, withUi](Scene& scene) {
        BuildWorld(scene, meshCount);
        if (withUi) {
            BuildCanvas(scene);
        }
    });
    app.Scenes().LoadScene("Bench");
    app.RunFrame(1.0f / 60);
    // The camera sways a little, as it follows a walker, so that every frame is drawn.
    Node* eye = app.Scenes().Find("MainCamera");
    float sway = 0.01f;
    for (auto _ : state) {
        sway = -sway;
        eye->SetLocalPosition(eye->LocalPosition() + Vec3{sway, 0, 0});
        app.RunFrame(1.0f / 60);
    }
    state.counters["meshes"] = app.Renderer().MeshesDrawn();
}

} // namespace

// Arguments: meshes, full-screen UI (1) or none (0). The first line is the goal's case; the others
// split it into its parts.
BENCHMARK(WindowedFrame)
    ->Name("WindowedFrame/Thread")
    ->ArgNames({"meshes", "ui"})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(WindowedFrame)
    ->Name("WindowedFrame/Process")
    ->ArgNames({"meshes", "ui"})
    ->Args({200, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

BENCHMARK_MAIN();
