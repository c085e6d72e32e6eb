#pragma once

#include "app/startup/AutoplayGoal.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <optional>
#include <string>

// What the battle goals share: meeting an opponent, following the battle through its screens
// round by round, leaving the result screen, and being back on the map.
//
// Until the world's controller lands on this branch the goal stands in for it: it sends the
// begin request itself and, when no world entered the battle on the start event, enters it
// through the hand-off as the world would.
class AutoplayBattle : public AutoplayGoal {
public:
    AutoplayBattle();
    ~AutoplayBattle() override;

    void Tick(Context& context) override;
    std::string Describe() const override;

protected:
    enum class Stage { Meet, Starting, Fighting, Result, Back };

    // Sends the begin request of the battle the goal fights.
    virtual void Meet() = 0;
    // Called each frame of the choosing phase, after the automatic mode was set as AutoMode says.
    virtual void Choose(Context&) {}
    virtual bool AutoMode() const { return true; }
    // At the end, back on the map: succeed or fail.
    virtual void Judge(Context& context, int32_t finishType) = 0;
    virtual std::string What() const = 0;

    Stage stage = Stage::Meet;
    int32_t round = 0;
    std::optional<int32_t> finishType;

private:
    void EnterWhenNoWorldDid();

    std::optional<FightData> m_WildStart;
    std::optional<BeginFightNpc_S2C> m_NpcStart;
    int m_FramesSinceStart = 0;
};
