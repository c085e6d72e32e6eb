/*
 * Drives the frame loop by hand, one Step per pass. Each run method looks at the quit flag before
 * a step, so a quit asked for during one step prevents the next.
 */
#include "engine/headless/HeadlessApplication.h"

#include "engine/core/Screen.h"

#include <thread>

namespace engine {

HeadlessApplication::HeadlessApplication(int screenWidth, int screenHeight) {
    Screen::SetSize(screenWidth, screenHeight);
}

void HeadlessApplication::RunFrames(int frames, float delta) {
    for (int i = 0; i < frames && !QuitRequested(); ++i)
        m_Loop.Step(delta);
}

void HeadlessApplication::RunFor(float seconds, float delta) {
    if (delta <= 0)
        return;
    // Half a step of slack rounds to the nearest whole count: 1 second at 0.25 takes four steps,
    // as 1.125 is past the end.
    for (double elapsed = 0; elapsed + delta * 0.5 < seconds && !QuitRequested(); elapsed += delta)
        m_Loop.Step(delta);
}

bool HeadlessApplication::RunUntil(const std::function<bool()>& condition, int maxFrames, float delta) {
    for (int i = 0; i < maxFrames && !QuitRequested(); ++i) {
        if (condition())
            return true;
        m_Loop.Step(delta);
    }
    // Catches a condition that the last step made true.
    return condition();
}

void HeadlessApplication::RunRealtime(const std::function<bool()>& condition, int maxFrames,
                                      int framesPerSecond) {
    using Clock = std::chrono::steady_clock;
    const auto framePeriod = std::chrono::microseconds(1'000'000 / std::max(1, framesPerSecond));
    auto last = Clock::now();
    for (int i = 0; i < maxFrames && !QuitRequested() && !condition(); ++i) {
        auto now = Clock::now();
        // Measured from start to start, so the sleep counts too; the first step is close to 0.
        m_Loop.Step(std::chrono::duration<float>(now - last).count());
        last = now;
        std::this_thread::sleep_until(now + framePeriod);
    }
}

} // namespace engine
