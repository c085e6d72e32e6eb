#pragma once

#include "app/startup/AutoplayGoal.h"

// "reconnect": in the game scene, cuts the connection as a failing network would, waits for the
// reconnect-or-quit notice, chooses reconnect, and succeeds once the same role is logged in again
// on the new connection, still in the game scene, and the server answers its heartbeat there.
class ReconnectGoal : public AutoplayGoal {
public:
    void Tick(Context& context) override;
    std::string Describe() const override;

private:
    enum class Step { Cut, WaitNotice, WaitLogin, WaitHeartBeat };

    void Enter(Context& context, Step step, const std::string& line);

    Step m_Step = Step::Cut;
    int32_t m_Role = -1;
    bool m_HeartBeatSent = false;
};
