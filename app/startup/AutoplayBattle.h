#pragma once

#include "app/startup/AutoplayGoal.h"
#include "state/Define.h"

#include <cstdint>
#include <optional>
#include <string>

// What the battle goals share: meeting an opponent in the world, following the battle through
// its screens round by round, leaving the result screen, and being back on the map. The world's
// controller enters the battle on its start event, as it does for a player.
class AutoplayBattle : public AutoplayGoal {
public:
    void Tick(Context& context) override;
    std::string Describe() const override;

protected:
    enum class Stage { Meet, Starting, Fighting, Result, Back, Judging };

    // A new meeting begins: the first, or another after a battle that did not reach the goal.
    virtual void BeginMeeting(Context&) {}
    // Called each frame until the battle is shown: walks to the opponent and starts the battle as
    // a player does.
    virtual void Meet(Context& context) = 0;
    // Called each frame of the choosing phase, after the automatic mode was set as AutoMode says.
    virtual void Choose(Context&) {}
    virtual bool AutoMode() const { return true; }
    // Each frame once back on the map: succeed, fail, wait for the state the battle left, or set
    // the stage to Meet for another try.
    virtual void Judge(Context& context, int32_t finishType) = 0;
    virtual std::string What() const = 0;

    Stage stage = Stage::Meet;
    int32_t round = 0;
    std::optional<int32_t> finishType;
    // The kind of the last battle: a wild monster may meet the avatar on its way elsewhere.
    FightType fightType = FightType::WildMonster;
};
