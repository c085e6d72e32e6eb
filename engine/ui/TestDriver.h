#pragma once

#include "engine/math/Vec2.h"

#include <string_view>

namespace engine {
class Node;
}

// Drives the UI of the running frame loop as a player would: pointer presses go through the
// same hit testing and routing as real input (so a covered button does not get the click).
// Layouts are brought up to date first. Positions are screen pixels from the lower left.
namespace engine::test {

// The centre of the node's rectangle on screen.
Vec2 CenterOf(const Node& node);
// Presses and releases at the point; the node hit, or none.
Node* ClickAt(Vec2 screenPosition);
// Clicks the centre of the node at the path below root. False when there is no such active node
// or the press landed on something else (a node over it).
bool Click(Node& root, std::string_view path);
// Clicks the input field at the path, types the text character by character after what it holds
// and ends the edit (without submitting the form). False when the field did not get the focus.
bool Type(Node& root, std::string_view path, std::string_view text);
// Presses the node's centre, moves by the pixels in the given number of steps, releases.
bool Drag(Node& root, std::string_view path, Vec2 pixels, int steps = 4);
// The same for the node itself, when no path tells it apart from its siblings.
bool Drag(Node& target, Vec2 pixels, int steps = 4);
// Runs frames of the current loop.
void Step(int frames, float delta);

} // namespace engine::test
