#pragma once

#include "app/startup/AutoplayGoal.h"

#include <string>

// How the wild battle goals meet their opponent: as a player would, by walking the avatar up to
// the nearest wild monster of the map's groups until its touch starts the battle. The monster
// roams, so the walk is aimed at it again every half second.
class AutoplayWildWalk {
public:
    static constexpr double kAimPeriod = 0.5;

    // Which shown monster to walk to: the nearest, or the one of the lowest level (the nearest of
    // those), which a catch weakens least before it holds.
    enum class Aim { Nearest, Weakest };

    explicit AutoplayWildWalk(Aim aim = Aim::Nearest) : m_Choice(aim) {}

    // Call each frame until the battle is shown.
    void Walk(AutoplayGoal::Context& context);
    // Forgets the last target, so that the next walk names its own.
    void Reset();

private:
    Aim m_Choice;
    std::string m_Aim;
    double m_AimedAt = -kAimPeriod;
};
