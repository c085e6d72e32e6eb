/*
 * Holds the clock, delay and loop arithmetic common to tweens, while derived classes supply Begin
 * and RenderLoop. Advance moves the clock and calls Render, which turns a time into a loop index
 * and a time within that loop; a sequence calls Render directly and bypasses the clock. Completion
 * and killing both end playing, but only completion runs the callback.
 */
#include "engine/anim/Tween.h"

#include "engine/core/Guarded.h"

#include <algorithm>
#include <cmath>

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    m_Ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, and 0 is raised to one loop.
    m_Loops = loops < 0 ? kInfinite : std::max(1, loops);
    m_LoopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    m_Delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    m_Unscaled = unscaled;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    m_Id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    m_Target = target;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    m_OnComplete = std::move(callback);
    return *this;
}

int Tween::LoopCount() const {
    // A sequence cannot wait for a child that never ends: there it plays once.
    if (m_Loops == kInfinite)
        return m_InSequence ? 1 : kInfinite;
    return m_Loops;
}

float Tween::TotalDuration() const {
    int loops = LoopCount();
    return m_Delay + Duration() * static_cast<float>(loops == kInfinite ? 1 : loops);
}

float Tween::LoopProgress(float loopTime, int loopIndex) const {
    float duration = Duration();
    // A tween without length is at its end at once, which also avoids dividing by 0.
    float t = duration > 0 ? std::clamp(loopTime / duration, 0.0f, 1.0f) : 1.0f;
    return m_LoopType == LoopType::Yoyo && loopIndex % 2 == 1 ? 1 - t : t;
}

void Tween::Render(float time) {
    if (time < m_Delay || m_Killed)
        return;
    // Waits until the delay is over, so the start value is the one in force at that moment. Begin
    // may abandon the tween, hence the second look at m_Killed.
    if (!m_Begun) {
        m_Begun = true;
        Begin();
        if (m_Killed)
            return;
    }
    float local = time - m_Delay;
    float duration = Duration();
    int loops = LoopCount();
    bool infinite = loops == kInfinite;
    if (duration <= 0) {
        RenderLoop(0, 0);
        return;
    }
    // With delay 1, duration 2 and 3 loops, time 4.5 is 1.5 s into loop 1. At time 7 the index
    // comes out as 3, one past the last, and is turned into the end of loop 2, so the tween rests
    // on its final value and not on a fresh start.
    int loopIndex = static_cast<int>(std::floor(local / duration));
    float loopTime = local - static_cast<float>(loopIndex) * duration;
    if (!infinite && loopIndex >= loops) {
        loopIndex = loops - 1;
        loopTime = duration;
    }
    RenderLoop(loopTime, loopIndex);
}

void Tween::Advance(float delta) {
    if (!IsPlaying())
        return;
    // Frame times rarely add up exactly; within a microsecond of the end counts as the end.
    constexpr double kTolerance = 1e-6;
    m_Elapsed += delta;
    if (LoopCount() != kInfinite && m_Elapsed + kTolerance >= TotalDuration()) {
        // Snapping to the exact end makes the last frame show the end value whatever the frame
        // times added up to.
        m_Elapsed = TotalDuration();
        Render(TotalDuration());
        // Rendering may itself kill the tween, for instance when its node is gone; then no
        // completion is reported.
        if (!m_Killed)
            Finish();
        return;
    }
    Render(static_cast<float>(m_Elapsed));
}

void Tween::Finish() {
    // Set before the callback, so a Kill from inside it finds the tween no longer playing and
    // returns.
    m_Complete = true;
    if (m_OnComplete)
        RunGuarded(m_OnComplete, [] { return std::string("tween completion"); });
}

void Tween::Kill(bool complete) {
    if (!IsPlaying())
        return;
    // An endless tween has no end to jump to, so it just stops where it is.
    if (complete && LoopCount() != kInfinite) {
        Render(TotalDuration());
        Finish();
    }
    m_Killed = true;
}

} // namespace engine
