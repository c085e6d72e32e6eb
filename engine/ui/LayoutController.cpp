/*
 * Keeps a list of the enabled layout controllers and rebuilds them by their depth in the node
 * tree.
 */
#include "engine/ui/LayoutController.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<LayoutController*>& Enabled() {
    // Created on first use, so it exists whichever controller is enabled first.
    static std::vector<LayoutController*> controllers;
    return controllers;
}

int Depth(const Node* node) {
    int depth = 0;
    for (; node; node = node->Parent())
        ++depth;
    return depth;
}

} // namespace

void LayoutController::OnEnable() {
    Enabled().push_back(this);
}

void LayoutController::OnDisable() {
    std::erase(Enabled(), this);
}

void LayoutController::RebuildAll() {
    std::vector<std::pair<int, LayoutController*>> controllers;
    for (LayoutController* controller : Enabled())
        controllers.emplace_back(Depth(controller->GetNode()), controller);
    // Stable, so controllers at equal depth keep the order in which they were enabled.
    std::stable_sort(controllers.begin(), controllers.end(),
                     [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [depth, controller] : controllers)
        controller->Rebuild();
}

} // namespace engine
