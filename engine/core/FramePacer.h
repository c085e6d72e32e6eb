#pragma once

#include <chrono>

namespace engine {

// Keeps frames to a target rate: after each frame, how long to wait until the next one is due.
// The schedule advances by whole periods, so a slow frame is made up by the next ones; a frame
// late by more than a period restarts it rather than rushing frames to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // 0 or less: no cap, never waits.
    explicit FramePacer(int framesPerSecond);

    int FramesPerSecond() const { return m_FramesPerSecond; }
    // The first frame starts now; without it, the first Wait takes its frame to have started then.
    void Begin(Clock::time_point now);
    // The time to wait from now before the next frame starts.
    Clock::duration Wait(Clock::time_point now);

private:
    int m_FramesPerSecond;
    Clock::duration m_Period{};
    Clock::time_point m_Next{};
    bool m_Started = false;
};

} // namespace engine
