#pragma once

#include "app/startup/AutoplayGoal.h"

#include <string>

// How the wild battle goals meet their opponent: as a player would, by walking the avatar up to
// the nearest wild monster of the map's groups until its touch starts the battle. The monster
// roams, so the walk is aimed at it again every half second.
class AutoplayWildWalk {
public:
    static constexpr double kAimPeriod = 0.5;

    // Call each frame until the battle is shown.
    void Walk(AutoplayGoal::Context& context);
    // Forgets the last target, so that the next walk names its own.
    void Reset();

private:
    std::string m_Aim;
    double m_AimedAt = -kAimPeriod;
};
