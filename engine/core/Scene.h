#pragma once

#include "engine/core/Node.h"

#include <string>
#include <string_view>

namespace engine {

// A named tree of nodes under a hidden root. Its nodes take part in the frame while it is loaded.
class Scene {
public:
    explicit Scene(std::string name);
    // A scene that goes while loaded disables its nodes first, so nothing enabled is left behind.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    Node& Root() { return m_Root; }
    const Node& Root() const { return m_Root; }
    Node* Find(std::string_view path) const { return m_Root.Find(path); }
    Node* CreateNode(std::string name) { return m_Root.CreateChild(std::move(name)); }
    Node* Add(std::unique_ptr<Node> node) { return m_Root.AddChild(std::move(node)); }
    bool IsLoaded() const { return m_Root.m_SceneLoaded; }

    // Loading wakes every active node (Awake, OnEnable); unloading disables them.
    void SetLoaded(bool loaded);
    // Runs the removal hooks of every node and frees them.
    void DestroyAll();

private:
    std::string m_Name;
    Node m_Root;
};

} // namespace engine
