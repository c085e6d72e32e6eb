/*
 * Lays tweens and callbacks on one timeline and plays them by turning the sequence's own loop time
 * into a timeline position, at which each started child is rendered. The building calls share
 * m_Length, the end of everything so far, so their order decides where later parts land. The
 * children have no running clock of their own here: the sequence hands them their time.
 */
#include "engine/anim/Sequence.h"

#include "engine/core/Guarded.h"

#include <algorithm>

namespace engine {

void Sequence::Add(float start, std::shared_ptr<Tween> tween) {
    if (!tween)
        return;
    // The flag makes the manager skip and drop the tween, and makes an endless one count as a
    // single loop.
    tween->m_InSequence = true;
    m_Length = std::max(m_Length, start + tween->TotalDuration());
    m_Items.push_back({start, std::move(tween)});
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    // Remembered for Join: after a tween of 2 s, an Append of 1 s and a Join of 3 s both start at
    // 2, and the length becomes 5.
    m_LastJoinStart = m_Length;
    Add(m_Length, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    Add(m_LastJoinStart, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float time, std::shared_ptr<Tween> tween) {
    Add(std::max(0.0f, time), std::move(tween));
    return *this;
}

// Leaves m_LastJoinStart alone, so a Join after an interval still lines up with the last appended
// tween.
Sequence& Sequence::AppendInterval(float seconds) {
    m_Length += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(m_Length, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    m_Callbacks.push_back({std::max(0.0f, time), std::move(callback)});
    m_Length = std::max(m_Length, time);
    return *this;
}

bool Sequence::Involves(const void* target) const {
    return Tween::Involves(target) || std::any_of(m_Items.begin(), m_Items.end(), [target](const Item& i) {
               return i.tween->Involves(target);
           });
}

void Sequence::RenderLoop(float loopTime, int loopIndex) {
    float time = LoopProgress(loopTime, loopIndex) * m_Length;
    // Starting again from -1, below any callback time, lets a callback at 0 fire in each new loop.
    if (loopIndex != m_LastLoop) {
        m_LastLoop = loopIndex;
        m_LastTime = -1;
    }
    // Children render in the order they were added, so when two write the same property the later
    // one wins. A finished child is held at its end.
    for (const Item& item : m_Items)
        if (time >= item.start)
            item.tween->Render(std::min(time - item.start, item.tween->TotalDuration()));
    // Callbacks fire once per loop, when the timeline passes them going forwards.
    float from = m_LastTime;
    m_LastTime = std::max(m_LastTime, time);
    for (const Callback& entry : m_Callbacks)
        if (entry.time > from && entry.time <= time && entry.callback)
            RunGuarded(entry.callback, [] { return std::string("sequence callback"); });
}

} // namespace engine
