#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>

namespace engine {

class AssetPackage;
class Node;

// Node trees as JSON (the format is in docs/prefabs.md). Instantiating builds a detached tree:
// components get their settings first and wake when the tree joins a loaded scene.
class Prefab {
public:
    // None, with an error logged, for text that is not a prefab. A component type that is not
    // registered is logged and left out; the rest of the tree is built.
    static std::unique_ptr<Node> InstantiateText(std::string_view jsonText);
    static std::unique_ptr<Node> Instantiate(const nlohmann::json& description);
    static std::unique_ptr<Node> Instantiate(const AssetPackage& package, std::string_view assetName);

    static nlohmann::json Serialize(const Node& node);
    // A copy of the node's tree with the components' settings (their signals' listeners and
    // other runtime state stay behind).
    static std::unique_ptr<Node> Clone(const Node& node);
};

} // namespace engine
