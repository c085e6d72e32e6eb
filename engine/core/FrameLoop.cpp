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
    m_Scenes.UnloadAll();
    DestroyQueue::Flush();
    m_Systems.clear();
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

void FrameLoop::Collect(Node& node) {
    if (!node.IsActiveInHierarchy())
        return;
    for (const auto& component : node.Components())
        m_Frame.push_back(component.get());
    for (const auto& child : node.Children())
        Collect(*child);
}

void FrameLoop::CollectComponents() {
    m_Frame.clear();
    Collect(m_Scenes.Persistent().Root());
    if (Scene* active = m_Scenes.ActiveScene())
        Collect(active->Root());
}

void FrameLoop::Step(float unscaledDelta) {
    Time::Advance(unscaledDelta);
    m_Scenes.SetFrameRunning(true);
    m_Scenes.AdvanceLoads();
    for (auto& system : m_Systems)
        system->BeforeUpdate();

    // Components added during this frame join next frame; the pointers stay valid because
    // removal waits for the end of the frame.
    CollectComponents();
    for (Component* component : m_Frame)
        if (component->IsActiveAndEnabled())
            component->RunStartIfNeeded();
    for (Component* component : m_Frame)
        if (component->IsActiveAndEnabled())
            component->Call("Update", &Component::Update);
    double delta = Time::DeltaTime();
    for (Component* component : m_Frame)
        if (component->IsActiveAndEnabled() && component->IsInvoking())
            component->AdvanceTimers(delta);
    for (auto& system : m_Systems)
        system->AfterUpdate();
    for (Component* component : m_Frame)
        if (component->IsActiveAndEnabled())
            component->Call("LateUpdate", &Component::LateUpdate);
    for (auto& system : m_Systems)
        system->EndOfFrame();

    m_Frame.clear();
    DestroyQueue::Flush();
    m_Scenes.SetFrameRunning(false);
    m_Scenes.ActivateReadyLoads();
    Input::EndFrame();
}

void FrameLoop::SetApplicationFocus(bool focused) {
    m_Focused = focused;
    CollectComponents();
    for (Component* component : m_Frame)
        if (component->IsActiveAndEnabled())
            RunGuarded([component, focused] { component->OnApplicationFocus(focused); },
                       [component] { return component->Describe("OnApplicationFocus"); });
    m_Frame.clear();
}

} // namespace engine
