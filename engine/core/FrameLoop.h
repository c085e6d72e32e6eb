#pragma once

#include "engine/core/FrameRoster.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/SceneManager.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

// The frame: time, scene loads, input routing, Start/Update, timed calls, tweens, LateUpdate,
// layout, then deferred destruction and scene activation. One loop runs at a time; making one
// resets the engine's shared state (clock, input, destroy queue).
class FrameLoop {
public:
    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    static FrameLoop& Current();
    static FrameLoop* CurrentOrNull();

    SceneManager& Scenes() { return m_Scenes; }
    // The engine's per-frame systems (events, tweens, ...), made with the loop.
    template <class T> T& System() const {
        for (const auto& system : m_Systems)
            if (auto* typed = dynamic_cast<T*>(system.get()))
                return *typed;
        throw std::logic_error("frame loop has no such system");
    }

    // Runs one frame that lasted the given unscaled seconds.
    void Step(float unscaledDelta);
    // Tells every active component the application gained or lost focus.
    void SetApplicationFocus(bool focused);
    bool HasFocus() const { return m_Focused; }
    // Asks the backend running the loop to end the application after this frame.
    void RequestQuit() { m_QuitRequested = true; }
    bool IsQuitRequested() const { return m_QuitRequested; }

private:
    SceneManager m_Scenes;
    std::vector<std::unique_ptr<FrameSystem>> m_Systems;
    FrameRoster m_Roster;
    bool m_Focused = true;
    bool m_QuitRequested = false;
    FrameLoop* m_Previous = nullptr;
};

} // namespace engine
