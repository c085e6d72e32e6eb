#pragma once

#include "app/startup/AutoplayFight.h"
#include "app/startup/AutoplayGoal.h"
#include "app/startup/AutoplaySteps.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// --autoplay=arena: through the arena screen it puts the starter in the arena team, asks for a
// match and fights it in the automatic mode, reads the score and grade the screen shows after,
// and when the match was won unlocks the box it brought and opens it once its countdown is over.
class ArenaGoal : public AutoplayGoal {
public:
    ArenaGoal();
    ~ArenaGoal() override;

    void Tick(Context& context) override;
    std::string Describe() const override;

private:
    void AddSteps();

    AutoplaySteps m_Steps{"arena"};
    // The match itself: the fight button asked for it, the server starts it and the world enters it.
    std::unique_ptr<AutoplayFight> m_Match;
    // Monsters the matched opponent brings, told by the battle's start.
    std::optional<size_t> m_OpponentSize;
    std::string m_ScoreBefore;
    std::string m_GradeBefore;
    size_t m_BoxesBefore = 0;
    int32_t m_GoldBefore = 0;
};
