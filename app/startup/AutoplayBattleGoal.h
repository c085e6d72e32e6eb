#pragma once

#include "app/startup/AutoplayBattle.h"

// --autoplay=battle: meet a wild group's monster and fight it to the end in the automatic mode.
class AutoplayBattleGoal : public AutoplayBattle {
public:
    // A species and level the first wild group of the map offers.
    static constexpr int32_t kWildSpecies = 4;
    static constexpr int32_t kWildLevel = 2;

protected:
    void Meet() override;
    void Judge(Context& context, int32_t finishType) override;
    std::string What() const override { return "a wild monster (species 4, level 2)"; }
};
