/*
 * Keeps two tables, name to factory for building components and type to name for describing them,
 * and fills in the engine's own components on first use.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"

#include <map>
#include <unordered_map>

namespace engine {

void RegisterEngineComponents();

namespace {

struct Registry {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    std::unordered_map<std::type_index, std::string> names;
};

Registry& TheRegistry() {
    static Registry registry;
    static bool seeded = false;
    if (!seeded) {
        // Set before the call, because whatever RegisterEngineComponents adds through Register
        // comes back here and would otherwise start the seeding again without end.
        seeded = true;
        RegisterEngineComponents();
    }
    return registry;
}

} // namespace

void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
    Registry& registry = TheRegistry();
    // The name is copied here and moved only on the next line; registering a name again replaces
    // its factory.
    registry.names[type] = name;
    registry.factories[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    Registry& registry = TheRegistry();
    auto it = registry.factories.find(name);
    return it == registry.factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) {
    Registry& registry = TheRegistry();
    return registry.factories.find(name) != registry.factories.end();
}

const std::string* ComponentRegistry::NameOf(std::type_index type) {
    Registry& registry = TheRegistry();
    auto it = registry.names.find(type);
    return it == registry.names.end() ? nullptr : &it->second;
}

} // namespace engine
