#pragma once

#include "app/EventListenerType.h"
#include "base/EventCallback.h"

#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

// The process-wide publish/subscribe hub; main thread only. Every event keeps one callback type
// (its number and types of arguments), fixed by its first listener. A member function's
// arguments count by their plain types: `void On(int)` and `void On(const int&)` are the same type.
class EventCenter {
public:
    template <class Target, class... Params>
    static void AddListener(EventListenerType type, Target* target, void (Target::*function)(Params...)) {
        Add<std::decay_t<Params>...>(
            type, EventCallbackId::Of(target, function),
            [target, function](const std::decay_t<Params>&... args) { (target->*function)(args...); });
    }

    template <class Target, class... Params>
    static void AddListener(EventListenerType type, const Target* target,
                            void (Target::*function)(Params...) const) {
        Add<std::decay_t<Params>...>(
            type, EventCallbackId::Of(target, function),
            [target, function](const std::decay_t<Params>&... args) { (target->*function)(args...); });
    }

    // A free function or lambda, known by its owner: `AddListener<int>(type, this, [](int) {})`.
    template <class... Args>
    static void AddListener(EventListenerType type, const void* owner,
                            std::type_identity_t<std::function<void(const Args&...)>> function) {
        Add<Args...>(type, EventCallbackId::OfOwner(owner), std::move(function));
    }

    template <class Target, class... Params>
    static void RemoveListener(EventListenerType type, Target* target, void (Target::*function)(Params...)) {
        Remove(type, Signature<std::decay_t<Params>...>(), EventCallbackId::Of(target, function));
    }

    template <class Target, class... Params>
    static void RemoveListener(EventListenerType type, const Target* target,
                               void (Target::*function)(Params...) const) {
        Remove(type, Signature<std::decay_t<Params>...>(), EventCallbackId::Of(target, function));
    }

    template <class... Args> static void RemoveListener(EventListenerType type, const void* owner) {
        Remove(type, Signature<Args...>(), EventCallbackId::OfOwner(owner));
    }

    // With no argument, an event whose callbacks take arguments is left alone.
    static void BroadCast(EventListenerType type);

    template <class... Args> static void BroadCast(EventListenerType type, const Args&... args) {
        static_assert(sizeof...(Args) <= 2, "events carry at most two arguments");
        for (const auto& callback : CallbacksToBroadcast(type, Signature<std::decay_t<Args>...>(), true))
            static_cast<const EventCallback<std::decay_t<Args>...>&>(*callback).Invoke(args...);
    }

    // Forgets every listener; for test fixtures.
    static void Reset();

private:
    using CallbackList = std::vector<std::shared_ptr<const EventCallbackBase>>;

    struct Entry {
        std::type_index signature;
        CallbackList callbacks;
    };

    template <class... Args> static std::type_index Signature() { return typeid(void(Args...)); }

    template <class... Args>
    static void Add(EventListenerType type, const EventCallbackId& id,
                    typename EventCallback<Args...>::Function function) {
        static_assert(sizeof...(Args) <= 2, "events carry at most two arguments");
        Add(type, Signature<Args...>(), std::make_shared<EventCallback<Args...>>(id, std::move(function)));
    }

    static void Add(EventListenerType type, std::type_index signature,
                    std::shared_ptr<const EventCallbackBase> callback);
    static void Remove(EventListenerType type, std::type_index signature, const EventCallbackId& id);
    // A copy of the event's list, so that callbacks may add and remove listeners meanwhile.
    static CallbackList CallbacksToBroadcast(EventListenerType type, std::type_index signature,
                                             bool mismatchFails);

    static std::map<EventListenerType, Entry> m_EventTable;
};
