/*
 * Runs a component's lifecycle hooks through a guard, and its timed calls. Flags record how far
 * the component has come, so calling RunAwake, RunEnable, RunDisable or RunStartIfNeeded again
 * does not repeat a hook. Destroy only marks and queues it; DestroyQueue::Flush later calls
 * RunDestroy and has the node remove it. Timers sit in a list that AdvanceTimers counts down, and
 * step sequences are built from such timers, one at a time.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/FrameRoster.h"
#include "engine/core/Guarded.h"

#include <algorithm>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace engine {

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free; a name it cannot decode is
    // returned as it came.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

} // namespace

Component::~Component() {
    // A component freed by its owner while still queued must leave the queue, or Flush would use a
    // dangling pointer.
    if (m_DestroyQueued)
        DestroyQueue::Forget(this);
    if (m_Node && m_Node->IsActiveInHierarchy())
        FrameRoster::Invalidate();
}

void Component::Update() {
    m_NoUpdate = true;
}

void Component::LateUpdate() {
    m_NoLateUpdate = true;
}

Node* Component::Find(std::string_view path) const {
    return m_Node ? m_Node->Find(path) : nullptr;
}

std::string Component::TypeName() const {
    if (const std::string* name = ComponentRegistry::NameOf(typeid(*this)))
        return *name;
    return Demangle(typeid(*this).name());
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && !m_Destroyed && m_Node && m_Node->IsActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    // Under an inactive node only the flag changes, and no hook runs.
    if (!m_Node || !m_Node->IsActiveInHierarchy())
        return;
    if (enabled)
        RunEnable();
    else
        RunDisable();
}

void Component::Destroy() {
    if (m_Destroyed)
        return;
    m_Destroyed = true;
    m_DestroyQueued = true;
    DestroyQueue::Add(this);
}

std::string Component::Describe(std::string_view what) const {
    return std::string(what) + " of " + TypeName() + " on '" + (m_Node ? m_Node->Path() : std::string()) +
           "'";
}

void Component::Call(std::string_view hook, void (Component::*method)()) {
    RunGuarded([this, method] { (this->*method)(); }, [this, hook] { return Describe(hook); });
}

void Component::RunAwake() {
    if (m_Awoken)
        return;
    // Set before the hook runs, so a hook that leads back here does not run twice; the other flags
    // below work the same way.
    m_Awoken = true;
    Call("Awake", &Component::Awake);
}

void Component::RunEnable() {
    if (m_Live)
        return;
    m_Live = true;
    Call("OnEnable", &Component::OnEnable);
}

void Component::RunDisable() {
    if (!m_Live)
        return;
    m_Live = false;
    Call("OnDisable", &Component::OnDisable);
}

void Component::RunStartIfNeeded() {
    if (m_Started)
        return;
    m_Started = true;
    Call("Start", &Component::Start);
}

// OnDisable comes before OnDestroy, and a component that never woke gets no OnDestroy.
void Component::RunDestroy() {
    RunDisable();
    m_Timers.clear();
    if (m_Awoken)
        Call("OnDestroy", &Component::OnDestroy);
}

void Component::Invoke(std::string name, float delay, std::function<void()> callback) {
    AddTimer(std::move(name), delay, 0, false, std::move(callback));
}

void Component::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> callback) {
    AddTimer(std::move(name), delay, rate, true, std::move(callback));
}

void Component::AddTimer(std::string name, float delay, float rate, bool repeating,
                         std::function<void()> callback) {
    if (m_Destroyed)
        return;
    if (!m_TimerListed)
        FrameRoster::NoteTimer();
    m_Timers.push_back(
        {m_NextTimerId++, std::move(name), std::max(0.0f, delay), rate, repeating, std::move(callback)});
}

void Component::InvokeSteps(std::string name, std::vector<TimedStep> steps) {
    InvokeStep(std::move(name), std::make_shared<std::vector<TimedStep>>(std::move(steps)), 0);
}

// Each step is timed from the firing of the one before: delays 1 and 2 act at about 1 and 3
// seconds. An empty list queues nothing.
void Component::InvokeStep(std::string name, std::shared_ptr<std::vector<TimedStep>> steps, size_t index) {
    if (index >= steps->size())
        return;
    float delay = (*steps)[index].delay;
    Invoke(name, delay, [this, name, steps, index] {
        // The next step is queued first, so an action that cancels the name stops the rest.
        InvokeStep(name, steps, index + 1);
        if (const auto& action = (*steps)[index].action)
            action();
    });
}

void Component::CancelInvoke(std::string_view name) {
    std::erase_if(m_Timers, [name](const Timer& timer) { return timer.name == name; });
}

void Component::CancelInvoke() {
    m_Timers.clear();
}

bool Component::IsInvoking(std::string_view name) const {
    return std::any_of(m_Timers.begin(), m_Timers.end(),
                       [name](const Timer& timer) { return timer.name == name; });
}

// A late repeating timer catches up: with 0.1 left, a rate of 0.5 and a delta of 1.2, it fires at
// -1.1, -0.6 and -0.1 and ends at 0.4. The tolerance lets a timer fire despite a tiny rounding
// remainder.
void Component::AdvanceTimers(double delta) {
    // Callbacks may cancel or add timers, so each due timer is looked up again by id.
    constexpr double kTolerance = 1e-6;
    // Due ids are collected first, so a timer added by a callback waits for the next call even
    // with zero delay.
    std::vector<int> ids;
    for (Timer& timer : m_Timers) {
        timer.remaining -= delta;
        if (timer.remaining <= kTolerance)
            ids.push_back(timer.id);
    }
    for (int id : ids) {
        // A repeating call fires once per period that passed; a period of zero means every frame.
        for (;;) {
            auto it =
                std::find_if(m_Timers.begin(), m_Timers.end(), [id](const Timer& t) { return t.id == id; });
            // A callback may disable the component; calls still owed then stay due in the list.
            if (it == m_Timers.end() || it->remaining > kTolerance || !IsActiveAndEnabled())
                break;
            // Copied because the erase below, or a callback that changes the list, could destroy
            // the originals while they are in use.
            std::function<void()> callback = it->callback;
            std::string name = it->name;
            // A zero or negative rate never moves the timer past due, so without this check the
            // loop would not end.
            bool firesOnce = !it->repeating || it->rate <= 0;
            // Rescheduled or erased before the callback runs, so the callback can cancel the name
            // or queue it anew.
            if (it->repeating)
                it->remaining += std::max(it->rate, 0.0);
            else
                m_Timers.erase(it);
            RunGuarded(callback, [this, &name] { return Describe("timed call '" + name + "'"); });
            if (firesOnce)
                break;
        }
    }
}

} // namespace engine
