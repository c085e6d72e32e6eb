#pragma once

#include "app/startup/AutoplayBattle.h"
#include "app/startup/AutoplayWildWalk.h"

// --autoplay=battle: walk up to a wild group's monster, whose touch starts the battle, and fight it
// to the end in the automatic mode.
class AutoplayBattleGoal : public AutoplayBattle {
protected:
    void BeginMeeting(Context&) override { m_Walk.Reset(); }
    void Meet(Context& context) override { m_Walk.Walk(context); }
    void Judge(Context& context, int32_t finishType) override;
    std::string What() const override { return "a wild monster"; }

private:
    AutoplayWildWalk m_Walk;
};
