#pragma once

#include "app/startup/AutoplayGoal.h"
#include "engine/math/Vec3.h"

#include <string>

class NpcController;

// "explore": walks by the near list to an NPC and talks through its dialog, walks to a transmit
// point and uses it, then goes back to the birth point through the confirmation.
class ExploreGoal : public AutoplayGoal {
public:
    void Tick(Context& context) override;
    std::string Describe() const override;

private:
    enum class Step {
        WaitWorld,
        OpenNearPage,
        PickNpc,
        WaitDialog,
        TalkThrough,
        PickTransmit,
        WaitTransmitDialog,
        UseTransmit,
        WalkOff,
        AskBackBorn,
        Confirm,
        WaitBackBorn,
    };

    void Enter(Context& context, Step step, const std::string& line);
    // Clicks the near-list row of the first NPC that is (or is not) a transmit point; false when
    // the list has none.
    bool ClickNearRow(Context& context, bool transmit);
    // One page per frame; true once the dialog has closed.
    bool PassDialog(Context& context);

    Step m_Step = Step::WaitWorld;
    double m_StepStarted = 0;
    std::string m_NpcName;
    Vec3 m_BeforeReturn;
};
