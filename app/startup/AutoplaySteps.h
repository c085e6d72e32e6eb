#pragma once

#include "app/startup/AutoplayGoal.h"

#include <functional>
#include <string>
#include <vector>

// The step list a screen goal plays: each step acts on the screens and says when it is over, and
// may wait across frames. A step that waits longer than its bound fails the goal with the step's
// text, so a run that goes wrong ends on the line that says where.
class AutoplaySteps {
public:
    using Context = AutoplayGoal::Context;
    using Run = std::function<bool(Context&)>;

    // `goal` opens every line of a failure; `bound` is how long Await waits by default.
    explicit AutoplaySteps(std::string goal, double bound = 15);

    void Add(std::string doing, Run run);
    // Runs the current step and moves on once it is over; nothing after a failure.
    void Tick(Context& context);
    // Ends the list early: the goal reached its end another way.
    void Finish();
    // Counts the current step's bound from now, after a detour it could not foresee.
    void Restart(const Context& context);

    bool Done() const { return m_Current >= m_Steps.size(); }
    bool Failed() const { return m_Failed; }
    // What the current step does ("done" after the last).
    std::string Doing() const;
    // Seconds since the current step began.
    double Seconds(const Context& context) const { return context.elapsed - m_StepStartedAt; }

    // True once the condition holds; fails the goal when it has not within the bound.
    bool Await(Context& context, const std::function<bool()>& condition);
    bool Await(Context& context, const std::function<bool()>& condition, double seconds);
    bool ClickOrFail(Context& context, const std::string& path);
    // Opens the screen `key` as the main screen's `button` does: clicks the button when the main
    // screen is shown, else takes the screen from the pool the same way; fails when it is not shown.
    bool Open(Context& context, const std::string& button, const std::string& key);
    // Fails the goal with the reason and the current step; always false, so a step can return it.
    bool Fail(Context& context, const std::string& why);
    // True when a tip of this frame shows the text, in the player's language.
    static bool TipShown(const Context& context, const std::string& text);

private:
    struct Step {
        std::string doing;
        Run run;
    };

    std::string m_Goal;
    double m_Bound;
    std::vector<Step> m_Steps;
    size_t m_Current = 0;
    double m_StepStartedAt = -1;
    bool m_Failed = false;
};
