// A headless frame of a busy screen: 2,000 nodes, 300 widgets in layouts, components that update,
// repeating timers, one hit test per frame. Goal: under 1 ms of CPU per frame.
#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/headless/HeadlessApplication.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTraversal.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Turns its node by 1 about y on each Update, so the world nodes that carry it change every frame
// and the benchmark does not time an idle scene.
class Spinner : public Component {
protected:
    void Update() override {
        Vec3 angles = GetNode()->LocalEulerAngles();
        GetNode()->SetLocalEulerAngles({angles.x, angles.y + 1, angles.z});
    }
};

class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void Awake() override {
        // At steps of 1/60 s a 0.1 s interval comes due about once in six frames; in between, the
        // timers only cost the check that they are not due.
        InvokeRepeating("Tick", 0.1f, 0.1f, [this] { ++ticks; });
    }
};

constexpr int kWorldNodes = 1550;
constexpr int kLists = 10;
constexpr int kItemsPerList = 15;

RectTransform* AddRect(Node* node, Vec2 size) {
    auto* rect = node->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

// 1,550 world nodes + canvas, 10 lists and 150 items of 2 nodes (image and label) each: 1,861
// nodes with a rectangle or transform, the rest containers, 2,000 in all.
void BuildScene(Scene& scene) {
    Node* world = scene.CreateNode("World");
    for (int i = 0; i < kWorldNodes; ++i) {
        Node* node = world->CreateChild("Obj" + std::to_string(i));
        // Rows of 40: node 85 lands at x 5, z 2, and the last one, 1549, at x 29, z 38.
        node->SetLocalPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
        // Even indexes spin and multiples of 5 tick: 775 spinners and 310 tickers, with the 155
        // multiples of 10 carrying both.
        if (i % 2 == 0)
            node->AddComponent<Spinner>();
        if (i % 5 == 0)
            node->AddComponent<Ticker>();
    }
    Node* canvasNode = scene.CreateNode("Canvas");
    canvasNode->AddComponent<Canvas>()->SetReferenceResolution({1280, 720});
    for (int l = 0; l < kLists; ++l) {
        Node* list = canvasNode->CreateChild("List" + std::to_string(l));
        // Lists are 120 wide and 125 apart, leaving 5 between neighbours; x runs from -600 to 525.
        AddRect(list, {120, 700})->SetAnchoredPosition({-600.0f + 125 * l, 0});
        auto* layout = list->AddComponent<VerticalLayoutGroup>();
        // 15 items of height 40 and 14 gaps of 4 take 656 of the list's 700.
        layout->SetSpacing(4);
        layout->SetStretchChildren(true);
        for (int i = 0; i < kItemsPerList; ++i) {
            Node* item = list->CreateChild("Item" + std::to_string(i));
            AddRect(item, {120, 40});
            item->AddComponent<Image>()->SetSprite("item_bg");
            item->AddComponent<Button>();
            Node* label = item->CreateChild("Label");
            auto* rect = AddRect(label, {0, 0});
            rect->SetAnchors({0, 0}, {1, 1});
            label->AddComponent<Text>()->SetText("<color=#FFD700>Item</color> " + std::to_string(i));
        }
    }
    // Tops the scene up to 2,000: 2000 - 1550 - 1 (World) - 1 (Canvas) - 10 * 31 gives 138
    // markers. If the constants grow until this is negative, the loop adds none and the scene
    // exceeds 2,000.
    for (int i = 0; i < 2000 - kWorldNodes - 1 - 1 - kLists * (1 + 2 * kItemsPerList); ++i)
        scene.CreateNode("Marker" + std::to_string(i));
}

void BM_HeadlessFrame(benchmark::State& state) {
    HeadlessApplication app(1280, 720);
    app.Scenes().Register("Bench", BuildScene);
    app.Scenes().LoadScene("Bench");
    // Two untimed frames keep the first-frame work of a fresh scene out of the measured loop.
    app.RunFrames(2, 1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        Input::MoveMouse({static_cast<float>(frame % 1280), 360});
        app.Loop().Step(1.0f / 60);
        // The counter goes up only here, after placing the mouse, so pointer and hit test share
        // one x; it sweeps 0 to 1279 and starts over.
        benchmark::DoNotOptimize(RaycastTopmost({static_cast<float>(frame++ % 1280), 360}));
    }
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// No Step runs in the timed loop, so each pass collects from the same unchanged scene and the
// figure is that of the draw list alone.
void BM_UiDrawList(benchmark::State& state) {
    HeadlessApplication app(1280, 720);
    app.Scenes().Register("Bench", BuildScene);
    app.Scenes().LoadScene("Bench");
    app.RunFrames(2, 1.0f / 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(CollectUiDrawList());
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
