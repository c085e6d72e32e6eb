#pragma once

#include "app/startup/AutoplayGoal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The collection goal: through the monster, shop, bag and profile screens it buys in the gold shop,
// feeds an experience item, meets the team, promotion and decomposition rules a new role meets,
// reorders the team by dragging, re-rolls the individual values with a video and switches the
// portrait, then prints the state the server sent back.
class CollectionGoal : public AutoplayGoal {
public:
    CollectionGoal();

    void Tick(Context& context) override;
    std::string Describe() const override;

private:
    // A step acts on the screens and says when it is over; it may wait across frames.
    struct Step {
        std::string doing;
        std::function<bool(Context&)> run;
    };

    void AddSteps();
    void Add(std::string doing, std::function<bool(Context&)> run);
    // Opens the screen as the main screen's button does: clicks the button when the main screen is
    // shown, else takes the screen from the pool the same way.
    bool Open(Context& context, const std::string& button, const std::string& key);
    bool ClickOrFail(Context& context, const std::string& path);
    // Waits for the condition; fails with the step's text after the bound.
    bool Await(Context& context, const std::function<bool()>& condition, double seconds = 15);

    std::vector<Step> m_Steps;
    size_t m_Current = 0;
    double m_StepStartedAt = -1;
    bool m_Failed = false;

    int32_t m_GoldBefore = 0;
    int32_t m_ExpBefore = 0;
    int32_t m_LevelBefore = 0;
    std::string m_AttrBefore;
};
