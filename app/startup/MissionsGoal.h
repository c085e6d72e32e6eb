#pragma once

#include "app/startup/AutoplayGoal.h"

#include <functional>
#include <string>
#include <vector>

// The missions goal: waits for the guide's hint and sends it away with a key, opens the mission
// screen, heals through the daily task's go button and the healer's dialog, claims the task, then
// follows the main mission's go button on the main screen until the avatar walks.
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

    void AddSteps();
    void Add(std::string doing, std::function<bool(Context&)> run);
    bool ClickOrFail(Context& context, const std::string& path);
    bool ScrollToHealTask(Context& context);
    bool Await(Context& context, const std::function<bool()>& condition, double seconds = 30);
    void Fail(Context& context, const std::string& why);

    std::vector<Step> m_Steps;
    size_t m_Current = 0;
    double m_StepStartedAt = -1;
    bool m_Failed = false;
};
