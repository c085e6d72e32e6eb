#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/FrameSystem.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Plays the tweens of the frame loop after the components' updates.
class TweenManager : public FrameSystem {
public:
    static TweenManager& Current();

    void Play(std::shared_ptr<Tween> tween);
    void AfterUpdate() override;

    // Kills the playing tweens on the target (a sequence counts when any part is on it); their
    // number.
    int Kill(const void* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillAll();
    int PlayingCount() const;

private:
    template <class Match> int KillWhere(const Match& match, bool complete);

    std::vector<std::shared_ptr<Tween>> m_Tweens;
};

} // namespace engine
