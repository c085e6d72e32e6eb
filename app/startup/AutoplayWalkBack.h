#pragma once

#include "app/startup/AutoplayFight.h"
#include "app/startup/AutoplayGoal.h"
#include "app/startup/AutoplaySteps.h"
#include "base/Vec3.h"

#include <memory>
#include <string>

// The walk back out of the wild monsters' reach after a goal went among them: they roam and chase
// in the game state, and one touching the avatar would start a battle over the screens to come. A
// monster that meets the avatar on the way is fought in the automatic mode, then the walk goes on.
class AutoplayWalkBack {
public:
    using Context = AutoplayGoal::Context;

    // A touch leaves the world waiting for the server's battle; past this, none is coming.
    static constexpr double kBattleBound = 10;

    // `steps` plays the walk: its step bounds apply, a battle on the way restarts them. `what`
    // names the monster met on the way; `lineStart` opens each line of that battle.
    AutoplayWalkBack(AutoplaySteps& steps, std::string what, std::string lineStart = {});

    // True once the avatar stands near `start`; call each frame of a step.
    bool Walk(Context& context, const Vec3& start);
    // True while the avatar is on the map and no battle is on; a battle that began is fought first.
    bool BackOnTheMap(Context& context);

private:
    AutoplaySteps& m_Steps;
    std::string m_What;
    std::string m_LineStart;
    std::unique_ptr<AutoplayFight> m_Stray;
    double m_TouchedAt = 0;
    bool m_Walking = false;
};
