/*
 * Drives one frame at a time: Step advances time and scene loads, runs systems and component hooks
 * in a fixed order, then removes what was destroyed. Constructing a loop makes it the current one
 * and resets the static time, input and destroy queue.
 */
#include "engine/core/FrameLoop.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Component.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

namespace {

FrameLoop* g_Current = nullptr;

} // namespace

FrameLoop::FrameLoop() : m_Previous(g_Current) {
    g_Current = this;
    Time::Reset();
    Input::Reset();
    DestroyQueue::Clear();
    m_Systems.push_back(std::make_unique<EventSystem>());
    m_Systems.push_back(std::make_unique<TweenManager>());
    m_Systems.push_back(std::make_unique<LayoutSystem>());
}

FrameLoop::~FrameLoop() {
    // Scenes go while the systems still exist and this loop is still current, so hooks run by the
    // flush can reach both.
    m_Scenes.UnloadAll();
    DestroyQueue::Flush();
    m_Systems.clear();
    // Loops nest, so they must be destroyed in the reverse order of their creation.
    g_Current = m_Previous;
}

FrameLoop& FrameLoop::Current() {
    if (!g_Current)
        throw std::logic_error("no frame loop is running");
    return *g_Current;
}

FrameLoop* FrameLoop::CurrentOrNull() {
    return g_Current;
}

void FrameLoop::Step(float unscaledDelta) {
    Time::Advance(unscaledDelta);
    m_Scenes.SetFrameRunning(true);
    m_Scenes.AdvanceLoads();
    for (auto& system : m_Systems)
        system->BeforeUpdate();

    // Components added during this frame join next frame; the pointers stay valid because
    // removal waits for the end of the frame.
    m_Roster.Refresh(m_Scenes);
    m_Roster.RunStarts();
    m_Roster.RunUpdates();
    m_Roster.RunTimers(Time::DeltaTime());
    for (auto& system : m_Systems)
        system->AfterUpdate();
    m_Roster.RunLateUpdates();
    for (auto& system : m_Systems)
        system->EndOfFrame();

    DestroyQueue::Flush();
    m_Scenes.SetFrameRunning(false);
    // Ready loads are activated only once the frame's removals are done and the running flag is
    // off.
    m_Scenes.ActivateReadyLoads();
    Input::EndFrame();
}

void FrameLoop::SetApplicationFocus(bool focused) {
    m_Focused = focused;
    std::vector<Component*> components;
    FrameRoster::Collect(m_Scenes, components);
    // Activity is checked just before each call, as an earlier handler may have deactivated a
    // later component.
    for (Component* component : components)
        if (component->IsActiveAndEnabled())
            RunGuarded([component, focused] { component->OnApplicationFocus(focused); },
                       [component] { return component->Describe("OnApplicationFocus"); });
}

} // namespace engine
