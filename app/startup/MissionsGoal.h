#pragma once

#include "app/startup/AutoplayFight.h"
#include "app/startup/AutoplayGoal.h"
#include "app/startup/AutoplaySteps.h"
#include "app/startup/AutoplayWalkBack.h"
#include "app/startup/AutoplayWildWalk.h"
#include "base/Vec3.h"

#include <cstdint>
#include <memory>
#include <string>

// The missions goal: waits for the guide's hint and sends it away with a key, opens the mission
// screen, heals through the daily task's go button and the healer's dialog, claims the task, meets
// the first gift's refusal, buys berries and feeds them one by one for two more daily tasks,
// follows the main mission's go button on the main screen until the avatar walks, beats wild
// monsters in the automatic mode until the first story mission and the daily hunt are done,
// walks back out of their reach, claims the story mission on the story page, claims the first gift the day's
// points open, and waits for the guide to move on to its next step.
class MissionsGoal : public AutoplayGoal {
public:
    MissionsGoal();

    void Tick(Context& context) override;
    std::string Describe() const override;

private:
    void AddSteps();
    void AddStorySteps();
    // Buys berries and feeds them for two more daily tasks, by the healer, out of the wild
    // monsters' reach.
    void AddDailySteps();
    bool ScrollToHealTask(Context& context);

    AutoplaySteps m_Steps{"missions", 30};
    // One wild battle towards the story mission: walks up to a wild monster and fights it.
    std::unique_ptr<AutoplayFight> m_Fight;
    // The weakest monsters fall in one round: the hunt takes five wins.
    AutoplayWildWalk m_Walk{AutoplayWildWalk::Aim::Weakest};
    // Back to where the hunt began: the claims to come open screens, and a wild monster touching
    // the avatar would start a battle over them.
    AutoplayWalkBack m_WalkBack{m_Steps, "a wild monster that met the avatar"};
    Vec3 m_HuntStart;
    int32_t m_Wins = 0;
    int32_t m_GuideBefore = 0;
    int32_t m_BerriesBefore = 0;
    int32_t m_GoldBefore = 0;
};
