#pragma once

#include "engine/core/Node.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/UiTraversal.h"
#include "support/ModuleSessionFixture.h"

#include <string>
#include <vector>

// A logged-in player whose save the test fills first, with helpers that press the collection
// screens' tiles the way a pointer would.
class ScreenFixture : public ModuleSessionFixture {
protected:
    // Presses the node's centre; true when the press reached it (nothing covers it).
    static bool Press(const engine::Node& node) {
        const engine::Node* hit = engine::test::ClickAt(engine::test::CenterOf(node));
        return hit && (hit == &node || hit->IsDescendantOf(&node));
    }

    // The active children of a list node, in order.
    static std::vector<engine::Node*> ShownChildren(const engine::Node& parent) {
        std::vector<engine::Node*> shown;
        for (const auto& child : parent.Children()) {
            if (child->IsActiveSelf())
                shown.push_back(child.get());
        }
        return shown;
    }

    std::string TextAt(const std::string& screen, const std::string& path);

    void SetItems(const std::vector<std::pair<int32_t, int32_t>>& items);
    void SetMoney(int32_t gold, int32_t diamond);
};
