/*
 * Plays pointer and keyboard input into the current event system and reports whether it reached
 * the intended node. Every press first rebuilds layouts, then finds its point and raycasts there,
 * since stale rectangles would aim at the wrong place. Type builds on Click, and Click on ClickAt,
 * while Drag checks its target before sending anything.
 */
#include "engine/ui/TestDriver.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTraversal.h"

namespace engine::test {

namespace {

// A finger of its own, so a test never mixes with the backend's mouse.
constexpr int kTestFinger = 1000;

void Send(PointerAction action, Vec2 position) {
    EventSystem::Current().ProcessPointer({kTestFinger, action, position});
}

Node* Target(Node& root, std::string_view path) {
    Node* node = root.Find(path);
    return node && node->IsActiveInHierarchy() ? node : nullptr;
}

bool Reaches(const Node* hit, const Node* target) {
    // A hit on a descendant counts, so a label lying over its button still reaches the button.
    return hit && (hit == target || hit->IsDescendantOf(target));
}

} // namespace

Vec2 CenterOf(const Node& node) {
    return ScreenRectOf(node).Center();
}

Node* ClickAt(Vec2 position) {
    LayoutGroup::RebuildAll();
    // Found before the press is sent, because handlers run by the press may move, hide or cover
    // nodes.
    Node* hit = RaycastTopmost(position);
    Send(PointerAction::Down, position);
    Send(PointerAction::Up, position);
    return hit;
}

bool Click(Node& root, std::string_view path) {
    Node* target = Target(root, path);
    if (!target)
        return false;
    // Needed although ClickAt rebuilds too: the centre is worked out before ClickAt runs.
    LayoutGroup::RebuildAll();
    return Reaches(ClickAt(CenterOf(*target)), target);
}

bool Type(Node& root, std::string_view path, std::string_view text) {
    Node* target = Target(root, path);
    if (!target || !Click(root, path))
        return false;
    EventSystem& events = EventSystem::Current();
    InputField* field = events.Focused();
    // The click may have landed on a descendant that took the focus, so the focused field must sit
    // on the target itself.
    if (!field || field->GetNode() != target)
        return false;
    // Typed text follows what the field holds, wherever the click put the caret.
    events.PressKey(Key::End);
    events.TypeText(text);
    events.Submit();
    return true;
}

bool Drag(Node& root, std::string_view path, Vec2 pixels, int steps) {
    Node* target = Target(root, path);
    return target && Drag(*target, pixels, steps);
}

bool Drag(Node& target, Vec2 pixels, int steps) {
    if (!target.IsActiveInHierarchy())
        return false;
    LayoutGroup::RebuildAll();
    Vec2 start = CenterOf(target);
    // Tested ahead of the press, so a covered target gets no events at all.
    if (!Reaches(RaycastTopmost(start), &target))
        return false;
    Send(PointerAction::Down, start);
    // Moves go to even shares of the way: 100 pixels in 4 steps give 25, 50, 75 and 100. With zero
    // steps the loop is skipped, and the release alone carries the full distance.
    for (int i = 1; i <= steps; ++i)
        Send(PointerAction::Move, start + pixels * (static_cast<float>(i) / static_cast<float>(steps)));
    Send(PointerAction::Up, start + pixels);
    return true;
}

void Step(int frames, float delta) {
    FrameLoop& loop = FrameLoop::Current();
    for (int i = 0; i < frames; ++i)
        loop.Step(delta);
}

} // namespace engine::test
