#pragma once

#include <functional>
#include <string_view>

namespace engine {

class Button;
class Component;
class Node;

// Adds the action to the clicks of the button at the path below root and returns the button. A
// missing node or button is logged (see FindComponent) and nothing is bound.
Button* BindClick(const Node* root, std::string_view path, std::function<void()> action);
// The same below the owner's node; how a screen wires its buttons.
Button* BindClick(const Component& owner, std::string_view path, std::function<void()> action);

} // namespace engine
