#pragma once

#include "engine/anim/Ease.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class LoopType { Restart, Yoyo };

// A change over time. Made through Tweens (which plays it on the frame loop) and configured by
// chained setters; it starts at the first frame after its delay, capturing its start value then.
class Tween {
public:
    static constexpr int kInfinite = -1;

    virtual ~Tween() = default;

    Tween& SetEase(Ease ease);
    // loops times in all, or kInfinite; Yoyo runs every other loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // Runs on unscaled time (it keeps going when the time scale is 0).
    Tween& SetUnscaled(bool unscaled);
    Tween& SetId(std::string id);
    Tween& SetTarget(const void* target);
    Tween& OnComplete(std::function<void()> callback);

    Ease GetEase() const { return m_Ease; }
    int Loops() const { return m_Loops; }
    bool IsUnscaled() const { return m_Unscaled; }
    const std::string& Id() const { return m_Id; }
    const void* Target() const { return m_Target; }
    // Seconds of one loop, and of the whole tween with delay and loops (infinite loops count once).
    virtual float Duration() const { return m_Duration; }
    float TotalDuration() const;
    float Elapsed() const { return static_cast<float>(m_Elapsed); }
    bool IsComplete() const { return m_Complete; }
    bool IsKilled() const { return m_Killed; }
    bool IsPlaying() const { return !m_Complete && !m_Killed; }
    virtual bool Involves(const void* target) const { return m_Target == target; }
    bool IsInSequence() const { return m_InSequence; }

    // Stops it; with complete, jumps to its end value first and runs its completion callback.
    void Kill(bool complete = false);
    // Moves its clock on; the manager calls it every frame with the frame's (scaled or unscaled)
    // time.
    void Advance(float delta);
    // Shows it at a time since it began (delay included), clamped to its length.
    void Render(float time);

protected:
    explicit Tween(float duration) : m_Duration(duration) {}
    // Called once, when the tween first shows: the place to capture start values.
    virtual void Begin() {}
    // Shows one loop at a time in 0..Duration(); loopIndex counts from 0.
    virtual void RenderLoop(float loopTime, int loopIndex) = 0;
    // Linear progress in the loop, turned backwards on odd Yoyo loops.
    float LoopProgress(float loopTime, int loopIndex) const;
    // The target is gone: the tween stops without completing.
    void Abandon() { m_Killed = true; }

private:
    friend class Sequence;
    void Finish();
    int LoopCount() const;

    float m_Duration;
    float m_Delay = 0;
    double m_Elapsed = 0;
    int m_Loops = 1;
    LoopType m_LoopType = LoopType::Restart;
    Ease m_Ease = Ease::OutQuad;
    bool m_Unscaled = false;
    bool m_Begun = false;
    bool m_Complete = false;
    bool m_Killed = false;
    std::string m_Id;
    const void* m_Target = nullptr;
    std::function<void()> m_OnComplete;
    bool m_InSequence = false;
};

} // namespace engine
