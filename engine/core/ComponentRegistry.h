#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Component;

// Component classes by type name, so prefabs can name them. The engine's own are there from the
// start; a game component registers with ComponentRegistry::Register<T>("LoginUI") or a
// namespace-scope ComponentRegistrar<T> in its .cpp file.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T> static void Register(std::string name) {
        Register(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
    }
    static void Register(std::string name, std::type_index type, Factory factory);
    // A new component of the registered name, or none.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static const std::string* NameOf(std::type_index type);
};

template <class T> struct ComponentRegistrar {
    explicit ComponentRegistrar(std::string name) { ComponentRegistry::Register<T>(std::move(name)); }
};

} // namespace engine
