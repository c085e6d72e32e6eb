#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"

#include <string_view>
#include <typeindex>

namespace engine {

// The node at the path below root. A missing node (or a missing root) is logged as an error that
// names the path and the root, and yields null: a prefab that lost a widget shows in the log
// instead of crashing the screen that wires it.
Node* FindNode(const Node* root, std::string_view path);

// FindComponent's error for a node that lacks the component.
void LogMissingComponent(const Node& root, std::string_view path, std::type_index type);

// The component of type T on the node at the path below root; null, logged, when the node or its
// component is missing.
template <class T> T* FindComponent(const Node* root, std::string_view path) {
    Node* node = FindNode(root, path);
    if (!node)
        return nullptr;
    T* component = node->GetComponent<T>();
    if (!component)
        LogMissingComponent(*root, path, typeid(T));
    return component;
}

// The same below the owner's node: how a screen finds its nodes and widgets.
inline Node* FindNode(const Component& owner, std::string_view path) {
    return FindNode(owner.GetNode(), path);
}
template <class T> T* FindComponent(const Component& owner, std::string_view path) {
    return FindComponent<T>(owner.GetNode(), path);
}

} // namespace engine
