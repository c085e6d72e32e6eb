#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// One step of a timed sequence: wait the delay (after the step before), then act.
struct TimedStep {
    float delay = 0;
    std::function<void()> action;
};

// Behaviour attached to a node. The node owns it; the frame loop calls the hooks:
// Awake once when its node first becomes active, OnEnable/OnDisable as it becomes active and
// enabled or stops being so, Start before its first Update, Update and LateUpdate each frame,
// OnDestroy when it goes.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node* GetNode() const { return m_Node; }
    // Finds a node by path below this component's node.
    Node* Find(std::string_view path) const;
    template <class T> T* GetComponent() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return m_Destroyed; }
    // Removes the component at the end of the frame.
    void Destroy();

    // Timed calls, keyed by name, in scaled time. They pause while the component is not active and
    // enabled and die with it. A repeating call first fires after delay, then every rate seconds.
    void Invoke(std::string name, float delay, std::function<void()> callback);
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> callback);
    // Runs the steps one after the other under one name; CancelInvoke(name) stops the rest.
    void InvokeSteps(std::string name, std::vector<TimedStep> steps);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const { return !m_Timers.empty(); }

    // The class's registered name, or its C++ name when it has none; for logs and prefabs.
    std::string TypeName() const;

    // Settings as a prefab holds them (the object of its entry in "components"). Loading is done
    // before the component wakes; what a component leaves out keeps its default.
    virtual void LoadSettings(const nlohmann::json& /*settings*/) {}
    virtual void SaveSettings(nlohmann::json& /*settings*/) const {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base Update and LateUpdate tell the frame the class has none, and it stops calling
    // them: an override never calls them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class Node;
    friend class FrameLoop;
    friend class FrameRoster;
    friend class DestroyQueue;

    struct Timer {
        int id;
        std::string name;
        double remaining;
        double rate;
        bool repeating;
        std::function<void()> callback;
    };

    void Call(std::string_view hook, void (Component::*method)());
    std::string Describe(std::string_view what) const;
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStartIfNeeded();
    void RunDestroy();
    void AdvanceTimers(double delta);
    void AddTimer(std::string name, float delay, float rate, bool repeating, std::function<void()> callback);
    void InvokeStep(std::string name, std::shared_ptr<std::vector<TimedStep>> steps, size_t index);

    Node* m_Node = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Live = false;
    bool m_Destroyed = false;
    bool m_DestroyQueued = false;
    bool m_NoUpdate = false;
    bool m_NoLateUpdate = false;
    bool m_TimerListed = false;
    int m_NextTimerId = 1;
    std::vector<Timer> m_Timers;
};

} // namespace engine

#include "engine/core/Node.h"

namespace engine {

template <class T> T* Component::GetComponent() const {
    return m_Node ? m_Node->GetComponent<T>() : nullptr;
}

} // namespace engine
