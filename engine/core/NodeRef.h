#pragma once

#include <memory>

namespace engine {

class Node;

// A non-owning link to a node that knows when the node is gone.
class NodeRef {
public:
    NodeRef() = default;
    explicit NodeRef(std::weak_ptr<Node*> link) : m_Link(std::move(link)) {}

    Node* Get() const {
        auto link = m_Link.lock();
        return link ? *link : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    // Whether the node is gone, without the lock Get() takes: for a pointer kept beside the link.
    bool Expired() const { return m_Link.expired(); }
    Node* operator->() const { return Get(); }

private:
    std::weak_ptr<Node*> m_Link;
};

} // namespace engine
