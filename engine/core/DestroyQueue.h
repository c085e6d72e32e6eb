#pragma once

#include <vector>

namespace engine {

class Component;
class Node;

// Nodes and components waiting for the end of the frame to be removed. A node or component that
// is freed some other way first (its owner dropped it) takes itself off the queue.
class DestroyQueue {
public:
    static void Add(Node* node);
    static void Add(Component* component);
    static void Forget(Node* node);
    static void Forget(Component* component);
    // Removes everything queued, including what the removal hooks queue in turn.
    static void Flush();
    static void Clear();
    static bool Empty();

private:
    static std::vector<Node*>& Nodes();
    static std::vector<Component*>& Components();
};

} // namespace engine
