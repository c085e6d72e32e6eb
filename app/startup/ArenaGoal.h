#pragma once

#include "app/startup/AutoplayBattle.h"
#include "app/startup/AutoplayGoal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    struct Step {
        std::string doing;
        std::function<bool(Context&)> run;
    };
    // The match itself: the fight button asked for it, the server starts it and the world enters it.
    class Match : public AutoplayBattle {
    public:
        std::optional<int32_t> result;

    protected:
        void Meet(Context&) override {}
        void Judge(Context& context, int32_t finishType) override;
        std::string What() const override { return "the arena opponent"; }
    };

    void AddSteps();
    void Add(std::string doing, std::function<bool(Context&)> run);
    bool ClickOrFail(Context& context, const std::string& path);
    bool Await(Context& context, const std::function<bool()>& condition, double seconds = 15);
    bool Fail(Context& context, const std::string& why);

    std::vector<Step> m_Steps;
    size_t m_Current = 0;
    double m_StepStartedAt = -1;
    bool m_Failed = false;

    std::unique_ptr<Match> m_Match;
    size_t m_FightStep = 0;
    // Monsters the matched opponent brings, told by the battle's start.
    std::optional<size_t> m_OpponentSize;
    std::string m_ScoreBefore;
    std::string m_GradeBefore;
    size_t m_BoxesBefore = 0;
    int32_t m_GoldBefore = 0;
};
