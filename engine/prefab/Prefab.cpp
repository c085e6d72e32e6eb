/*
 * Turns JSON descriptions into node trees and back. The text and package overloads of
 * instantiation narrow down to the one taking parsed JSON, which runs the recursive Build and is
 * the place where exceptions become a logged error and a null result. Serialize writes the members
 * Build reads, so Clone is simply one followed by the other.
 */
#include "engine/prefab/Prefab.h"

#include "base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/prefab/AssetPackage.h"
#include "engine/prefab/JsonMath.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

using nlohmann::json;

void AddComponents(Node& node, const json& components) {
    for (const json& entry : components) {
        // An entry without a type yields an empty name, and an entry that is not an object throws,
        // which abandons the whole prefab.
        std::string type = entry.value("type", "");
        std::unique_ptr<Component> component = ComponentRegistry::Create(type);
        if (!component) {
            Log::Error("prefab node '" + node.Path() + "' names an unknown component type '" + type + "'");
            continue;
        }
        // Settings go in while the component is still unattached, so it already has them when it
        // joins the node.
        component->LoadSettings(entry);
        node.AddComponent(std::move(component));
    }
}

// Recursive: a malformed node at any depth throws through its parents, and the unique_ptrs free
// what was built so far.
std::unique_ptr<Node> Build(const json& description) {
    if (!description.is_object())
        throw std::invalid_argument("a prefab node must be an object, got " + description.dump());
    auto node = Node::Create(description.value("name", "Node"));
    Vec3 position;
    Vec3 rotation;
    Vec3 scale = Vec3::One();
    // A missing or null member leaves the default set above, so scale stays at one rather than
    // zero.
    ReadSetting(description, "position", position);
    ReadSetting(description, "rotation", rotation);
    ReadSetting(description, "scale", scale);
    node->SetLocalPosition(position);
    node->SetLocalEulerAngles(rotation);
    node->SetLocalScale(scale);
    node->SetActive(description.value("active", true));
    // The rect comes before the other components, so they are added to a node that already has its
    // RectTransform.
    if (auto rect = description.find("rect"); rect != description.end())
        node->AddComponent<RectTransform>()->LoadSettings(*rect);
    if (auto components = description.find("components"); components != description.end())
        AddComponents(*node, *components);
    if (auto children = description.find("children"); children != description.end())
        for (const json& child : *children)
            node->AddChild(Build(child));
    return node;
}

} // namespace

std::unique_ptr<Node> Prefab::Instantiate(const json& description) {
    try {
        return Build(description);
    } catch (const std::exception& error) {
        Log::Error(std::string("prefab is malformed: ") + error.what());
        return nullptr;
    }
}

std::unique_ptr<Node> Prefab::InstantiateText(std::string_view jsonText) {
    // With exceptions turned off, a syntax error gives a discarded value, which must be checked
    // before use.
    json description = json::parse(jsonText, nullptr, false);
    if (description.is_discarded()) {
        Log::Error("prefab is not valid JSON");
        return nullptr;
    }
    return Instantiate(description);
}

std::unique_ptr<Node> Prefab::Instantiate(const AssetPackage& package, std::string_view assetName) {
    std::optional<std::string> text = package.ReadText(assetName);
    if (!text) {
        Log::Error("asset package has no prefab '" + std::string(assetName) + "'");
        return nullptr;
    }
    return InstantiateText(*text);
}

// Components and children marked destroyed but still listed are skipped, so they do not come back
// in a clone.
json Prefab::Serialize(const Node& node) {
    json description{{"name", node.Name()},
                     {"active", node.IsActiveSelf()},
                     {"position", node.LocalPosition()},
                     {"rotation", node.LocalEulerAngles()},
                     {"scale", node.LocalScale()}};
    json components = json::array();
    for (const auto& component : node.Components()) {
        if (component->IsDestroyed())
            continue;
        json settings = json::object();
        component->SaveSettings(settings);
        // Written as "rect" with no type, the form Build looks for; leaving it in the components
        // list too would add it twice.
        if (dynamic_cast<const RectTransform*>(component.get())) {
            description["rect"] = settings;
            continue;
        }
        // Set after SaveSettings, so the type name wins over a setting of the same key.
        settings["type"] = component->TypeName();
        components.push_back(settings);
    }
    description["components"] = components;
    json children = json::array();
    for (const auto& child : node.Children())
        if (!child->IsDestroyed())
            children.push_back(Serialize(*child));
    description["children"] = children;
    return description;
}

// Null if the serialized tree cannot be built again.
std::unique_ptr<Node> Prefab::Clone(const Node& node) {
    return Instantiate(Serialize(node));
}

} // namespace engine
