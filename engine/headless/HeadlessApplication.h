#pragma once

#include "engine/core/FrameLoop.h"

#include <chrono>
#include <functional>

namespace engine {

// The engine with no window: a frame loop, a virtual screen, and a clock that is either injected
// (RunFrames, RunFor: fixed steps) or real (RunRealtime: measured steps).
class HeadlessApplication {
public:
    HeadlessApplication(int screenWidth = 1280, int screenHeight = 720);

    FrameLoop& Loop() { return m_Loop; }
    SceneManager& Scenes() { return m_Loop.Scenes(); }

    void RunFrames(int frames, float delta);
    // Steps frames of the given length until the seconds have passed.
    void RunFor(float seconds, float delta);
    // Steps until the condition holds, at most maxFrames; true when it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames, float delta);
    // Steps with the real time each frame took, at most maxFrames frames, until the condition
    // holds or a quit is requested; sleeps between frames to keep to the frame rate.
    void RunRealtime(const std::function<bool()>& condition, int maxFrames, int framesPerSecond = 60);
    void Quit() { m_Loop.RequestQuit(); }
    bool QuitRequested() const { return m_Loop.IsQuitRequested(); }

private:
    FrameLoop m_Loop;
};

} // namespace engine
