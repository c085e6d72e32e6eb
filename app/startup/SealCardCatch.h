#pragma once

#include "app/startup/AutoplayCatchGoal.h"

// The catch goal throwing the strongest seal card the bag holds first: a fine or superior card
// seals a monster at full health far more often than the plain one (half or five in six against
// one in three), which keeps the catch of a goal that needs one short.
class SealCardCatch : public AutoplayCatchGoal {
protected:
    void Choose(Context& context) override;
};
