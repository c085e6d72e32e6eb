#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>

// Who a callback belongs to: its target object and its function. Built again from the same object
// and function it compares equal, which is how a subscriber removes what it added.
class EventCallbackId {
public:
    template <class Target, class Function>
    static EventCallbackId Of(const Target* target, Function function) {
        static_assert(std::is_member_function_pointer_v<Function>);
        static_assert(sizeof(Function) <= sizeof(FunctionBytes));
        EventCallbackId id(target);
        id.m_FunctionType = typeid(Function);
        std::memcpy(id.m_FunctionBytes.data(), &function, sizeof(Function));
        return id;
    }

    // A callback that is not a member function is known by its owner alone.
    static EventCallbackId OfOwner(const void* owner) { return EventCallbackId(owner); }

    bool operator==(const EventCallbackId&) const = default;

private:
    using FunctionBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    explicit EventCallbackId(const void* target) : m_Target(target) {}

    const void* m_Target;
    std::type_index m_FunctionType = typeid(void);
    FunctionBytes m_FunctionBytes{};
};

class EventCallbackBase {
public:
    explicit EventCallbackBase(const EventCallbackId& id) : m_Id(id) {}
    virtual ~EventCallbackBase() = default;

    const EventCallbackId& Id() const { return m_Id; }

private:
    EventCallbackId m_Id;
};

// A callback of fixed argument types; its type is the event's callback type.
template <class... Args> class EventCallback final : public EventCallbackBase {
public:
    using Function = std::function<void(const Args&...)>;

    EventCallback(const EventCallbackId& id, Function function)
        : EventCallbackBase(id), m_Function(std::move(function)) {}

    void Invoke(const Args&... args) const { m_Function(args...); }

private:
    Function m_Function;
};
