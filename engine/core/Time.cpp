/*
 * Keeps one process-wide clock that the getters read and Advance moves on. Each step adds the
 * scaled delta to game time and the unscaled one to real time, so a scale of 0 stops game time
 * while real time runs on.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {

struct Clock {
    float delta = 0;
    float unscaledDelta = 0;
    double time = 0;
    double realtime = 0;
    float scale = 1;
    long frames = 0;
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

} // namespace

float Time::DeltaTime() {
    return TheClock().delta;
}
float Time::UnscaledDeltaTime() {
    return TheClock().unscaledDelta;
}
double Time::TimeSinceStart() {
    return TheClock().time;
}
double Time::RealtimeSinceStartup() {
    return TheClock().realtime;
}
float Time::TimeScale() {
    return TheClock().scale;
}
// Takes effect at the next Advance; the current delta stays.
void Time::SetTimeScale(float scale) {
    TheClock().scale = std::max(0.0f, scale);
}
long Time::FrameCount() {
    return TheClock().frames;
}

void Time::Reset() {
    TheClock() = Clock{};
}

void Time::Advance(float unscaledDelta) {
    Clock& clock = TheClock();
    // A negative step counts as 0, so neither time runs backwards.
    clock.unscaledDelta = std::max(0.0f, unscaledDelta);
    clock.delta = clock.unscaledDelta * clock.scale;
    clock.time += clock.delta;
    clock.realtime += clock.unscaledDelta;
    ++clock.frames;
}

} // namespace engine
