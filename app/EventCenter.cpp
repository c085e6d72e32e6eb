/*
 * Keeps a table from event to its listeners and their shared argument signature. Add and Remove
 * check that signature and throw on a mismatch; broadcasts walk a copy of the list. That copy
 * shares ownership of the callbacks, so a listener removed during a broadcast is still called in
 * that round.
 */
#include "app/EventCenter.h"

#include <algorithm>
#include <stdexcept>

std::map<EventListenerType, EventCenter::Entry> EventCenter::m_EventTable;

void EventCenter::BroadCast(EventListenerType type) {
    for (const auto& callback : CallbacksToBroadcast(type, Signature<>(), false))
        static_cast<const EventCallback<>&>(*callback).Invoke();
}

void EventCenter::Reset() {
    m_EventTable.clear();
}

void EventCenter::Add(EventListenerType type, std::type_index signature,
                      std::shared_ptr<const EventCallbackBase> callback) {
    auto [it, created] = m_EventTable.try_emplace(type, Entry{signature, {}});
    Entry& entry = it->second;
    // An empty list binds no one to its signature, so the new listener's replaces it.
    if (entry.callbacks.empty())
        entry.signature = signature;
    else if (entry.signature != signature)
        throw std::runtime_error("尝试添加事件失败");
    entry.callbacks.push_back(std::move(callback));
}

void EventCenter::Remove(EventListenerType type, std::type_index signature, const EventCallbackId& id) {
    auto it = m_EventTable.find(type);
    if (it == m_EventTable.end())
        throw std::runtime_error("移除失败，事件码为空");
    CallbackList& callbacks = it->second.callbacks;
    if (callbacks.empty())
        throw std::runtime_error("移除失败，对应事件为空");
    if (it->second.signature != signature)
        throw std::runtime_error("移除失败，对应事件不同");

    // Searching backwards removes the newest of several equal registrations: with A, B, A the last
    // A goes. An id not found is ignored.
    auto latest = std::find_if(callbacks.rbegin(), callbacks.rend(),
                               [&id](const auto& callback) { return callback->Id() == id; });
    if (latest != callbacks.rend())
        callbacks.erase(std::next(latest).base());
    // Dropping the emptied entry frees the event to take another signature, and makes a further
    // Remove throw.
    if (callbacks.empty())
        m_EventTable.erase(it);
}

EventCenter::CallbackList EventCenter::CallbacksToBroadcast(EventListenerType type, std::type_index signature,
                                                            bool mismatchFails) {
    auto it = m_EventTable.find(type);
    if (it == m_EventTable.end())
        return {};
    const Entry& entry = it->second;
    if (entry.callbacks.empty() || entry.signature != signature) {
        if (mismatchFails)
            throw std::runtime_error("广播事件错误，对应事件为空");
        return {};
    }
    return entry.callbacks;
}
