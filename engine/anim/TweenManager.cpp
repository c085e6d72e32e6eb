/*
 * Shares ownership of the tweens in play, advances them once a frame and then drops those that
 * completed, were killed or joined a sequence. A tween may be registered first and added to a
 * sequence later, so the loops and counts here test for that. Callbacks can call back into the
 * manager while it works, which shapes how the list is walked.
 */
#include "engine/anim/TweenManager.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

TweenManager& TweenManager::Current() {
    return FrameLoop::Current().System<TweenManager>();
}

void TweenManager::Play(std::shared_ptr<Tween> tween) {
    m_Tweens.push_back(std::move(tween));
}

void TweenManager::AfterUpdate() {
    // Tweens made by completion callbacks wait for the next frame.
    size_t count = m_Tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The copy keeps the tween alive, and indexing stays valid, if a callback adds tweens and
        // the vector reallocates.
        std::shared_ptr<Tween> tween = m_Tweens[i];
        if (tween->IsPlaying() && !tween->IsInSequence())
            tween->Advance(tween->IsUnscaled() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
    // Done after the loop, so the indexes do not shift during it.
    std::erase_if(m_Tweens, [](const auto& tween) { return !tween->IsPlaying() || tween->IsInSequence(); });
}

// Collects first and kills afterwards, because completion callbacks may add to m_Tweens and
// invalidate its iterators.
template <class Match> int TweenManager::KillWhere(const Match& match, bool complete) {
    std::vector<std::shared_ptr<Tween>> doomed;
    for (const auto& tween : m_Tweens)
        if (tween->IsPlaying() && !tween->IsInSequence() && match(*tween))
            doomed.push_back(tween);
    for (const auto& tween : doomed)
        tween->Kill(complete);
    return static_cast<int>(doomed.size());
}

int TweenManager::Kill(const void* target, bool complete) {
    return KillWhere([target](const Tween& t) { return t.Involves(target); }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    return KillWhere([id](const Tween& t) { return t.Id() == id; }, complete);
}

// Passes false, so nothing jumps to its end value and no completion callback runs.
int TweenManager::KillAll() {
    return KillWhere([](const Tween&) { return true; }, false);
}

int TweenManager::PlayingCount() const {
    return static_cast<int>(std::count_if(m_Tweens.begin(), m_Tweens.end(), [](const auto& t) {
        return t->IsPlaying() && !t->IsInSequence();
    }));
}

} // namespace engine
