/*
 * Announces itself on the first tick and succeeds once the elapsed time reaches kSeconds.
 */
#include "app/startup/IdleGoal.h"

void IdleGoal::Tick(Context& context) {
    if (!m_Announced) {
        m_Announced = true;
        context.print("idling in the game scene");
    }
    if (context.elapsed >= kSeconds)
        context.succeed("idled in the game scene");
}
