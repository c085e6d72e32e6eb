#pragma once

#include "app/startup/AutoplayBattle.h"
#include "app/startup/AutoplayGoal.h"
#include "app/startup/AutoplayWildWalk.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The missions goal: waits for the guide's hint and sends it away with a key, opens the mission
// screen, heals through the daily task's go button and the healer's dialog, claims the task,
// follows the main mission's go button on the main screen until the avatar walks, beats wild
// monsters in the automatic mode until the first story mission is done, claims it on the story
// page, tries the day's first gift, and waits for the guide to move on to its next step.
class MissionsGoal : public AutoplayGoal {
public:
    MissionsGoal();

    void Tick(Context& context) override;
    std::string Describe() const override;

private:
    struct Step {
        std::string doing;
        std::function<bool(Context&)> run;
    };

    // One wild battle towards the story mission: walks up to a wild monster and fights it.
    class WildFight : public AutoplayBattle {
    public:
        std::optional<int32_t> result;

    protected:
        void BeginMeeting(Context&) override { m_Walk.Reset(); }
        void Meet(Context& context) override { m_Walk.Walk(context); }
        void Judge(Context&, int32_t finishType) override { result = finishType; }
        std::string What() const override { return "a wild monster"; }

    private:
        AutoplayWildWalk m_Walk;
    };

    void AddSteps();
    void AddStorySteps();
    void Add(std::string doing, std::function<bool(Context&)> run);
    bool ClickOrFail(Context& context, const std::string& path);
    bool ScrollToHealTask(Context& context);
    bool Await(Context& context, const std::function<bool()>& condition, double seconds = 30);
    void Fail(Context& context, const std::string& why);

    std::vector<Step> m_Steps;
    size_t m_Current = 0;
    double m_StepStartedAt = -1;
    bool m_Failed = false;

    std::unique_ptr<WildFight> m_Fight;
    int32_t m_Wins = 0;
    int32_t m_GuideBefore = 0;
};
