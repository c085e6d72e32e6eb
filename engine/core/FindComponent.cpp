#include "engine/core/FindComponent.h"

#include "base/Log.h"
#include "engine/core/ComponentRegistry.h"

#include <string>

namespace engine {

namespace {

// Built by appending: GCC 12 at -O3 warns falsely on a literal added to a temporary string.
std::string Below(std::string_view path, const Node* root) {
    std::string text = "'";
    text.append(path).append("' below '").append(root ? root->Name() : "<none>").append("'");
    return text;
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
    std::string text = "no ";
    text.append(name ? *name : type.name()).append(" on ").append(Below(path, &root));
    Log::Error(text);
}

} // namespace engine
