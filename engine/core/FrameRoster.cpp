/*
 * Walks the node trees to gather components, then serves each phase of the frame from lists
 * filtered out of that walk. Refresh has to run before the phases, as they read its lists without
 * checking the version. The timers' list keeps positions in the full list rather than pointers, so
 * a part of it can be redone from a given place in the middle of a pass.
 */
#include "engine/core/FrameRoster.h"

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {

void CollectActive(const Node& node, std::vector<Component*>& into) {
    if (!node.IsActiveInHierarchy())
        return;
    for (const auto& component : node.Components())
        into.push_back(component.get());
    for (const auto& child : node.Children())
        CollectActive(*child, into);
}

// Calls the phase on each listed component that is active and enabled, then drops those the
// phase is done with, keeping the others in order.
template <class Call, class Done> void RunPhase(std::vector<Component*>& listed, Call call, Done done) {
    // The active state is read at the call, so a component disabled earlier in the phase is
    // skipped, yet it stays listed for later frames until done says otherwise.
    for (Component* component : listed)
        if (component->IsActiveAndEnabled())
            call(*component);
    std::erase_if(listed, done);
}

} // namespace

void FrameRoster::Collect(SceneManager& scenes, std::vector<Component*>& into) {
    CollectActive(scenes.Persistent().Root(), into);
    if (Scene* active = scenes.ActiveScene())
        CollectActive(active->Root(), into);
}

void FrameRoster::Refresh(SceneManager& scenes) {
    // The shared version counts up from 1 and m_Version begins at 0, so the first call always
    // collects.
    uint64_t version = s_Version.load(std::memory_order_relaxed);
    if (version == m_Version)
        return;
    m_Version = version;
    Clear();
    Collect(scenes, m_All);
    for (Component* component : m_All) {
        if (!component->m_Started)
            m_Starting.push_back(component);
        if (!component->m_NoUpdate)
            m_Updating.push_back(component);
        if (!component->m_NoLateUpdate)
            m_LateUpdating.push_back(component);
    }
    // Zero matches no timer version, so RunTimers makes its list again from the new positions.
    m_TimerVersion = 0;
}

void FrameRoster::Clear() {
    m_All.clear();
    m_Starting.clear();
    m_Updating.clear();
    m_LateUpdating.clear();
    m_Timed.clear();
}

void FrameRoster::RunStarts() {
    RunPhase(
        m_Starting, [](Component& component) { component.RunStartIfNeeded(); },
        [](Component* component) { return component->m_Started; });
}

void FrameRoster::RunUpdates() {
    RunPhase(
        m_Updating, [](Component& component) { component.Call("Update", &Component::Update); },
        [](Component* component) { return component->m_NoUpdate; });
}

void FrameRoster::RunLateUpdates() {
    RunPhase(
        m_LateUpdating, [](Component& component) { component.Call("LateUpdate", &Component::LateUpdate); },
        [](Component* component) { return component->m_NoLateUpdate; });
}

void FrameRoster::RunTimers(double delta) {
    uint64_t seen = s_TimerVersion.load(std::memory_order_relaxed);
    if (m_TimerVersion != seen)
        ListTimedFrom(0);
    // By index: a callback that gives a later component its first timed call lists the rest again.
    bool listedPart = false;
    for (size_t i = 0; i < m_Timed.size(); ++i) {
        Component* component = m_All[m_Timed[i]];
        // The list may still hold components whose timed calls have run out since it was made.
        if (component->IsActiveAndEnabled() && component->IsInvoking())
            component->AdvanceTimers(delta);
        if (uint64_t now = s_TimerVersion.load(std::memory_order_relaxed); now != seen) {
            seen = now;
            // With positions 2, 5 and 9 listed, if the callback of 2 gives 7 its first call, 5 and
            // 9 are dropped and the rescan from 3 yields 2, 5, 7, 9; the loop goes on at 5.
            ListTimedFrom(m_Timed[i] + 1);
            listedPart = true;
        }
    }
    // Components before those may have gained calls too: all are looked at again next frame.
    if (listedPart)
        m_TimerVersion = 0;
}

void FrameRoster::ListTimedFrom(size_t position) {
    m_TimerVersion = s_TimerVersion.load(std::memory_order_relaxed);
    // Positions ascend, so popping from the back removes exactly those at or after the given one.
    while (!m_Timed.empty() && m_Timed.back() >= position)
        m_Timed.pop_back();
    for (size_t i = position; i < m_All.size(); ++i) {
        Component* component = m_All[i];
        component->m_TimerListed = component->IsInvoking();
        if (component->m_TimerListed)
            m_Timed.push_back(i);
    }
}

} // namespace engine
