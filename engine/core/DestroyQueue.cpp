/*
 * Holds raw pointers to nodes and components until Flush runs their destroy hooks and has the
 * owner let go of them.
 */
#include "engine/core/DestroyQueue.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine {

std::vector<Node*>& DestroyQueue::Nodes() {
    static std::vector<Node*> nodes;
    return nodes;
}

std::vector<Component*>& DestroyQueue::Components() {
    static std::vector<Component*> components;
    return components;
}

void DestroyQueue::Add(Node* node) {
    Nodes().push_back(node);
}
void DestroyQueue::Add(Component* component) {
    Components().push_back(component);
}
void DestroyQueue::Forget(Node* node) {
    std::erase(Nodes(), node);
}
void DestroyQueue::Forget(Component* component) {
    std::erase(Components(), component);
}
bool DestroyQueue::Empty() {
    return Nodes().empty() && Components().empty();
}

void DestroyQueue::Clear() {
    Nodes().clear();
    Components().clear();
}

void DestroyQueue::Flush() {
    while (!Empty()) {
        // Components go first and the queue is checked anew each round, so one queued by a node's
        // hook is handled before the next node.
        if (!Components().empty()) {
            Component* component = Components().front();
            // Taken off the queue, with its flag cleared, before the hooks run: they may add
            // entries, and the destructor then has nothing to forget.
            Components().erase(Components().begin());
            component->m_DestroyQueued = false;
            component->RunDestroy();
            component->GetNode()->RemoveComponent(component);
            continue;
        }
        Node* node = Nodes().front();
        Nodes().erase(Nodes().begin());
        node->m_DestroyQueued = false;
        node->RunDestroyHooks();
        if (Node* parent = node->Parent())
            parent->ReleaseChild(node);
    }
}

} // namespace engine
