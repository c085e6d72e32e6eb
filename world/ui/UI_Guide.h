#pragma once

#include "engine/core/Component.h"
#include "world/GuideScreen.h"

#include <vector>

namespace engine {
class Node;
class Text;
} // namespace engine

// The guide's hint: four dark panels around the main mission row, a hand on it and the hint text
// beside it; any key, click or touch sends it away. It takes no press for itself: what the press
// lands on below gets it too, so the hint never swallows a click. Prefab "UI_Guide": "NodeMask" (four
// panels), "NodeHand", "Text".
class UI_Guide : public engine::Component, public GuideScreen {
public:
    // Text 80102: {0} the mission's name, {1} the step, {2} the number of steps.
    static constexpr int kHintTextId = 80102;
    static constexpr float kTextOffsetX = 200;

    std::vector<engine::Node*> listMask;
    engine::Node* tranHand = nullptr;
    engine::Text* text = nullptr;

    void Init() override;
    // Frames the target: every mask covers one side of it, so only the target stays lit.
    void UpdateUI(const engine::Node& target);
    void Hide() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
