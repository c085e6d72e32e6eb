#include "engine/core/FindComponent.h"

#include "base/Log.h"
#include "engine/core/ComponentRegistry.h"

#include <string>

namespace engine {

namespace {

std::string Below(std::string_view path, const Node* root) {
    return "'" + std::string(path) + "' below '" + (root ? root->Name() : std::string("<none>")) + "'";
}

} // namespace

Node* FindNode(const Node* root, std::string_view path) {
    Node* node = root ? root->Find(path) : nullptr;
    if (!node)
        Log::Error("no node " + Below(path, root));
    return node;
}

void LogMissingComponent(const Node& root, std::string_view path, std::type_index type) {
    const std::string* name = ComponentRegistry::NameOf(type);
    Log::Error("no " + (name ? *name : std::string(type.name())) + " on " + Below(path, &root));
}

} // namespace engine
