/*
 * Looks a button up by path and adds a listener to its click signal; the owner overload forwards
 * its node to the other.
 */
#include "engine/ui/BindClick.h"

#include "engine/core/FindComponent.h"
#include "engine/ui/Button.h"

namespace engine {

Button* BindClick(const Node* root, std::string_view path, std::function<void()> action) {
    auto* button = FindComponent<Button>(root, path);
    if (button)
        button->onClick.AddListener(std::move(action));
    // Null tells the caller that the action was dropped.
    return button;
}

Button* BindClick(const Component& owner, std::string_view path, std::function<void()> action) {
    return BindClick(owner.GetNode(), path, std::move(action));
}

} // namespace engine
