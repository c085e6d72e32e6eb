#pragma once

#include "app/startup/AutoplayGoal.h"

// "idle": stays in the game scene for a while without touching anything, so that what an idle
// window costs can be measured there; succeeds when the time is up.
class IdleGoal : public AutoplayGoal {
public:
    static constexpr double kSeconds = 15;

    void Tick(Context& context) override;
    std::string Describe() const override { return "idling in the game scene"; }

private:
    bool m_Announced = false;
};
