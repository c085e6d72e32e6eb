#pragma once

#include "engine/core/Guarded.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added; widgets raise their events with it.
// A listener that throws is logged and the others still run.
template <class... Args> class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    ListenerId AddListener(Listener listener) {
        m_Listeners.emplace_back(m_NextId, std::move(listener));
        return m_NextId++;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(m_Listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { m_Listeners.clear(); }
    size_t ListenerCount() const { return m_Listeners.size(); }

    void Invoke(Args... args) const {
        // A copy, so listeners may add or remove listeners while being called.
        auto listeners = m_Listeners;
        for (auto& entry : listeners) {
            Listener& listener = entry.second;
            RunGuarded([&] { listener(args...); }, [] { return std::string("event listener"); });
        }
    }

private:
    std::vector<std::pair<ListenerId, Listener>> m_Listeners;
    ListenerId m_NextId = 1;
};

} // namespace engine
