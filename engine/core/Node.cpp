/*
 * Keeps a tree of nodes in which activation, world transforms and destruction spread from parent
 * to child. SetActive, AddChild and SetParent lead to RefreshActivation, which compares the wanted
 * state with the kept one and runs component hooks only on a difference. A move only marks kept
 * transforms stale; reading one makes it again, along with the ancestors it needs. Destroy flags a
 * subtree and queues its top node, while RunDestroyHooks is a separate, later step.
 */
#include "engine/core/Node.h"

#include "engine/core/DestroyQueue.h"
#include "engine/core/FrameRoster.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace engine {

Node::Node(std::string name) : m_Name(std::move(name)), m_Self(std::make_shared<Node*>(this)) {}

// The self link is cleared first, so a NodeRef read while children and components are being freed
// already gives null.
Node::~Node() {
    *m_Self = nullptr;
    if (m_DestroyQueued)
        DestroyQueue::Forget(this);
    // The roster holds plain pointers to this node's components, so it must collect again.
    if (m_ActiveInHierarchy)
        FrameRoster::Invalidate();
    m_Children.clear();
    m_Components.clear();
}

std::string Node::Path() const {
    std::string path = m_Name;
    // The scene root is left out, so the path of a node in a scene begins at its top-level node.
    for (const Node* node = m_Parent; node && !node->m_IsSceneRoot; node = node->m_Parent)
        path = node->m_Name + "/" + path;
    return path;
}

Node* Node::Root() {
    Node* node = this;
    while (node->m_Parent)
        node = node->m_Parent;
    return node;
}

bool Node::ParentActive() const {
    // A scene root has no parent, so the loaded flag stands in for one. A node with neither stays
    // inactive.
    if (m_IsSceneRoot)
        return m_SceneLoaded;
    return m_Parent && m_Parent->m_ActiveInHierarchy;
}

void Node::SetActive(bool active) {
    if (m_ActiveSelf == active)
        return;
    m_ActiveSelf = active;
    RefreshActivation();
}

void Node::RefreshActivation() {
    bool shouldBeActive = m_ActiveSelf && !m_Destroyed && ParentActive();
    // The children's state depends on this one, so when it is unchanged nothing below needs a
    // look.
    if (shouldBeActive == m_ActiveInHierarchy)
        return;
    if (shouldBeActive)
        Activate();
    else
        Deactivate();
}

void Node::Activate() {
    // Set before the hooks run, because children and components they add read it to decide whether
    // to wake.
    m_ActiveInHierarchy = true;
    FrameRoster::Invalidate();
    // Hooks may add components or children; indices keep up with them.
    for (size_t i = 0; i < m_Components.size() && m_ActiveInHierarchy; ++i) {
        Component* component = m_Components[i].get();
        component->RunAwake();
        // Awake may have switched off the node or the component, so both are checked again before
        // enabling.
        if (m_ActiveInHierarchy && component->m_Enabled)
            component->RunEnable();
    }
    for (size_t i = 0; i < m_Children.size() && m_ActiveInHierarchy; ++i)
        m_Children[i]->RefreshActivation();
}

void Node::Deactivate() {
    m_ActiveInHierarchy = false;
    FrameRoster::Invalidate();
    // A hook that activates the node again ends the loop, as Activate has then already gone
    // through the components and children.
    for (size_t i = 0; i < m_Components.size() && !m_ActiveInHierarchy; ++i)
        m_Components[i]->RunDisable();
    for (size_t i = 0; i < m_Children.size() && !m_ActiveInHierarchy; ++i)
        m_Children[i]->RefreshActivation();
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    child->m_Parent = this;
    child->MarkMoved();
    m_Children.push_back(std::move(child));
    Node* added = m_Children.back().get();
    // The hooks run here may add further children and move the vector's storage, so the plain
    // pointer is taken beforehand.
    added->RefreshActivation();
    return added;
}

Node* Node::CreateChild(std::string name) {
    return AddChild(Create(std::move(name)));
}

// Leaves the active state as it was, so SetParent can move a node between active parents without
// running disable and enable hooks. Gives null when the node is not a direct child.
std::unique_ptr<Node> Node::ReleaseChild(Node* child) {
    auto it =
        std::find_if(m_Children.begin(), m_Children.end(), [child](auto& c) { return c.get() == child; });
    if (it == m_Children.end())
        return nullptr;
    std::unique_ptr<Node> released = std::move(*it);
    m_Children.erase(it);
    released->m_Parent = nullptr;
    released->MarkMoved();
    return released;
}

void Node::SetParent(Node* parent, bool keepWorldPosition) {
    // Moving under itself or a descendant would make a cycle of ownership, and a node without a
    // parent has no list to be taken from.
    if (!parent || parent == this || parent->IsDescendantOf(this) || !m_Parent)
        return;
    // Read before the release, while the old parent still counts. The world scale is not kept.
    Vec3 world = WorldPosition();
    Quaternion worldRotation = WorldRotation();
    if (m_ActiveInHierarchy)
        FrameRoster::Invalidate();
    std::unique_ptr<Node> self = m_Parent->ReleaseChild(this);
    self->m_Parent = parent;
    MarkMoved();
    parent->m_Children.push_back(std::move(self));
    if (keepWorldPosition) {
        SetWorldPosition(world);
        SetWorldRotation(worldRotation);
    }
    RefreshActivation();
}

bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* node = m_Parent; node; node = node->m_Parent)
        if (node == ancestor)
            return true;
    return false;
}

int Node::SiblingIndex() const {
    if (!m_Parent)
        return 0;
    auto& siblings = m_Parent->m_Children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    return static_cast<int>(it - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!m_Parent)
        return;
    auto& siblings = m_Parent->m_Children;
    int from = SiblingIndex();
    // The index is the place after the move: with A, B, C, D, moving A to 2 first leaves B, C, D
    // and then gives B, C, A, D. Values out of range go to the nearest end.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from != to && m_ActiveInHierarchy)
        FrameRoster::Invalidate();
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    if (m_Parent)
        SetSiblingIndex(static_cast<int>(m_Parent->m_Children.size()) - 1);
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : m_Children)
        if (child->m_Name == name && !child->m_Destroyed)
            return child.get();
    return nullptr;
}

// For "A/B/C" the first step finds A and leaves "B/C", and the last leaves nothing. An empty path
// gives null, and one trailing slash makes no difference.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (node && !path.empty()) {
        size_t slash = path.find('/');
        node = node->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<Node*>(node);
}

Node* Node::FindDeep(std::string_view name) const {
    std::deque<const Node*> pending{this};
    while (!pending.empty()) {
        const Node* node = pending.front();
        pending.pop_front();
        for (const auto& child : node->m_Children) {
            if (child->m_Destroyed)
                continue;
            // Names are compared as children are queued, so the starting node itself never
            // matches.
            if (child->m_Name == name)
                return child.get();
            pending.push_back(child.get());
        }
    }
    return nullptr;
}

const Quaternion& Node::MakeLocalRotation() const {
    m_Rotation = Quaternion::FromEuler(m_Euler);
    m_RotationStale = false;
    return m_Rotation;
}

Matrix4 Node::LocalMatrix() const {
    return Matrix4::TRS(m_Position, LocalRotation(), m_Scale);
}

void Node::MarkMoved() {
    // Stopping here relies on a kept value being made only after the parent's, so nothing below a
    // fully stale node is fresh. A scene root is the exception, but its children do not use its
    // transform.
    if (m_WorldStale == kWorldStale)
        return;
    m_WorldStale = kWorldStale;
    for (const auto& child : m_Children)
        child->MarkMoved();
}

const Matrix4& Node::MakeWorldMatrix() const {
    // A stale parent matrix is made first, which keeps the rule MarkMoved relies on.
    m_World = HasWorldParent() ? m_Parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
    m_WorldStale &= ~kWorldMatrixStale;
    ++m_WorldVersion;
    return m_World;
}

Vec3 Node::WorldPosition() const {
    return HasWorldParent() ? m_Parent->WorldMatrix().TransformPoint(m_Position) : m_Position;
}

void Node::SetWorldPosition(Vec3 position) {
    // Under an unrotated, unscaled parent at x 10, a world x of 12 becomes a local x of 2.
    SetLocalPosition(HasWorldParent() ? m_Parent->WorldMatrix().InverseAffine().TransformPoint(position)
                                      : position);
}

Quaternion Node::WorldRotation() const {
    if (m_WorldStale & kWorldRotationStale) {
        m_WorldRotation = HasWorldParent() ? m_Parent->WorldRotation() * LocalRotation() : LocalRotation();
        m_WorldStale &= ~kWorldRotationStale;
    }
    return m_WorldRotation;
}

void Node::SetWorldRotation(const Quaternion& rotation) {
    // The parent's rotation times this product gives the wanted one back. It is stored as Euler
    // angles, like any local rotation.
    SetLocalRotation(HasWorldParent() ? m_Parent->WorldRotation().Inverse() * rotation : rotation);
}

void Node::LookAt(Vec3 worldTarget) {
    SetWorldRotation(Quaternion::LookRotation(worldTarget - WorldPosition()));
}

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    component->m_Node = this;
    m_Components.push_back(std::move(component));
    Component* added = m_Components.back().get();
    // On an inactive node the hooks wait until Activate reaches the component.
    if (m_ActiveInHierarchy) {
        FrameRoster::Invalidate();
        added->RunAwake();
        if (m_ActiveInHierarchy && added->m_Enabled)
            added->RunEnable();
    }
    return added;
}

void Node::RemoveComponent(Component* component) {
    std::erase_if(m_Components, [component](auto& c) { return c.get() == component; });
}

void Node::Destroy() {
    // Descendants of a destroyed node carry the flag too, so destroying one of them later does not
    // queue it separately.
    if (m_Destroyed || m_IsSceneRoot)
        return;
    MarkDestroyed();
    m_DestroyQueued = true;
    DestroyQueue::Add(this);
}

void Node::MarkDestroyed() {
    m_Destroyed = true;
    for (auto& component : m_Components)
        component->m_Destroyed = true;
    for (auto& child : m_Children)
        child->MarkDestroyed();
}

void Node::RunDestroyHooks() {
    // Deactivating from the top runs the disable hooks of the whole subtree before its first
    // destroy hook.
    if (m_ActiveInHierarchy)
        Deactivate();
    for (size_t i = 0; i < m_Components.size(); ++i)
        m_Components[i]->RunDestroy();
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->RunDestroyHooks();
}

} // namespace engine
