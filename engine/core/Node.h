#pragma once

#include "engine/core/NodeRef.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// An object of the scene: a name, an active flag, a transform, children and components, all
// owned by it. A node takes part in the frame (its components wake, update, get timers) only
// while it and all its ancestors are active and its topmost ancestor is a loaded scene's root.
class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> Create(std::string name) { return std::make_unique<Node>(std::move(name)); }

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    // Names from the topmost ancestor down, joined by '/'.
    std::string Path() const;

    bool IsActiveSelf() const { return m_ActiveSelf; }
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    Node* Parent() const { return m_Parent; }
    Node* Root();
    const std::vector<std::unique_ptr<Node>>& Children() const { return m_Children; }
    size_t ChildCount() const { return m_Children.size(); }
    Node* Child(size_t index) const { return index < m_Children.size() ? m_Children[index].get() : nullptr; }
    Node* AddChild(std::unique_ptr<Node> child);
    Node* CreateChild(std::string name);
    // Moves this node, with its ownership, under another parent (appended last).
    void SetParent(Node* parent, bool keepWorldPosition = false);
    bool IsDescendantOf(const Node* ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // A direct child by name, or none.
    Node* FindChild(std::string_view name) const;
    // A descendant by a path of child names such as "Panel/BtnOk"; includes inactive nodes.
    Node* Find(std::string_view path) const;
    // The first descendant of the name at any depth, breadth first.
    Node* FindDeep(std::string_view name) const;

    Vec3 LocalPosition() const { return m_Position; }
    void SetLocalPosition(Vec3 position) {
        m_Position = position;
        MarkMoved();
    }
    // Local rotation as Euler angles in degrees.
    Vec3 LocalEulerAngles() const { return m_Euler; }
    void SetLocalEulerAngles(Vec3 degrees) {
        m_Euler = degrees;
        m_RotationStale = true;
        MarkMoved();
    }
    // The Euler angles' rotation, kept until they change.
    Quaternion LocalRotation() const { return m_RotationStale ? MakeLocalRotation() : m_Rotation; }
    void SetLocalRotation(const Quaternion& rotation) { SetLocalEulerAngles(rotation.ToEuler()); }
    Vec3 LocalScale() const { return m_Scale; }
    void SetLocalScale(Vec3 scale) {
        m_Scale = scale;
        MarkMoved();
    }

    Matrix4 LocalMatrix() const;
    // Kept until this node or one of its ancestors moves or changes parent: a move marks the
    // subtree below it, so a kept matrix is read without looking up the chain.
    const Matrix4& WorldMatrix() const {
        return (m_WorldStale & kWorldMatrixStale) ? MakeWorldMatrix() : m_World;
    }
    // Changes whenever the world matrix is made again, so that what is derived from it can be
    // kept until then.
    uint64_t TransformVersion() const {
        WorldMatrix();
        return m_WorldVersion;
    }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    Quaternion WorldRotation() const;
    void SetWorldRotation(const Quaternion& rotation);
    Vec3 Forward() const { return WorldRotation().Rotate(Vec3::Forward()); }
    void LookAt(Vec3 worldTarget);

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Removes the node and its subtree at the end of the frame; at once it stops taking part.
    void Destroy();
    bool IsDestroyed() const { return m_Destroyed; }
    NodeRef Ref() const { return NodeRef(m_Self); }

private:
    friend class Scene;
    friend class FrameLoop;
    friend class DestroyQueue;

    void RefreshActivation();
    void Activate();
    void Deactivate();
    void MarkDestroyed();
    void RunDestroyHooks();
    void RemoveComponent(Component* component);
    std::unique_ptr<Node> ReleaseChild(Node* child);
    bool ParentActive() const;
    bool HasWorldParent() const { return m_Parent && !m_Parent->m_IsSceneRoot; }
    void MarkMoved();
    const Matrix4& MakeWorldMatrix() const;
    const Quaternion& MakeLocalRotation() const;

    std::string m_Name;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_IsSceneRoot = false;
    bool m_SceneLoaded = false;
    bool m_Destroyed = false;
    bool m_DestroyQueued = false;
    Node* m_Parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    Vec3 m_Position;
    Vec3 m_Euler;
    Vec3 m_Scale = Vec3::One();
    // What is kept of the world transform and needs making again. A node that needs it implies
    // the same of its whole subtree, so a move stops marking where a node is marked already.
    enum WorldStale : uint8_t { kWorldMatrixStale = 1, kWorldRotationStale = 2, kWorldStale = 3 };
    mutable uint8_t m_WorldStale = kWorldStale;
    mutable bool m_RotationStale = true;
    mutable uint64_t m_WorldVersion = 0;
    mutable Matrix4 m_World;
    mutable Quaternion m_Rotation;
    mutable Quaternion m_WorldRotation;
    std::shared_ptr<Node*> m_Self;
};

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T> T* Node::GetComponent() const {
    for (const auto& component : m_Components)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed())
            return typed;
    return nullptr;
}

template <class T> T* Node::GetComponentInParent() const {
    for (const Node* node = this; node; node = node->m_Parent)
        if (T* found = node->GetComponent<T>())
            return found;
    return nullptr;
}

template <class T> T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_ActiveSelf)
        return nullptr;
    if (T* found = GetComponent<T>())
        return found;
    for (const auto& child : m_Children)
        if (T* found = child->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T> std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !m_ActiveSelf)
        return found;
    for (const auto& component : m_Components)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed())
            found.push_back(typed);
    for (const auto& child : m_Children) {
        auto below = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

} // namespace engine
