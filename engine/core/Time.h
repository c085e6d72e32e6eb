#pragma once

namespace engine {

// The clock of the running frame. The frame loop writes it once per frame; everything else reads.
class Time {
public:
    // Scaled seconds of this frame: what game time advanced by.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled seconds since the loop began.
    static double TimeSinceStart();
    // Unscaled seconds since the loop began (the frame loop's clock, injected or real).
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static long FrameCount();

private:
    friend class FrameLoop;
    static void Reset();
    static void Advance(float unscaledDelta);
};

} // namespace engine
