/*
 * Runs a state machine that takes at most one step per Tick: it severs the socket, then follows
 * the notice, the new login and the heartbeat in that order. A wait whose condition is not met yet
 * just returns, and the next Tick looks again. Enter makes each move to a later step and prints
 * its line, while success and failure are reported through the context and leave m_Step as it was.
 */
#include "app/startup/ReconnectGoal.h"

#include "app/GameManager.h"
#include "net/socket/SocketClint.h"

#include <string>

namespace {

constexpr const char* kNotice = "UI_ConnectLost";

} // namespace

void ReconnectGoal::Enter(Context& context, Step step, const std::string& line) {
    m_Step = step;
    context.print(line);
}

void ReconnectGoal::Tick(Context& context) {
    AutoplayScreens& screens = context.screens;
    GameManager& game = *GameManager::Instance();
    switch (m_Step) {
    case Step::Cut:
        if (!screens.InGameScene() || !SocketClint::Instance().IsRunning())
            return;
        // The role is noted before the cut, because WaitLogin compares it with the role that comes
        // back.
        m_Role = game.id_info;
        // Discards a login result still waiting from before the cut, which WaitLogin would
        // otherwise take for the new one.
        screens.TakeLoginOK();
        SocketClint::Instance().Sever();
        Enter(context, Step::WaitNotice, "reconnect: cut the connection in the game scene");
        return;
    case Step::WaitNotice:
        if (!screens.Shown(kNotice))
            return;
        context.print("reconnect: the notice says \"" + screens.TipBox().value_or("") + "\"");
        if (!screens.Click("UI_ConnectLost/BtnReconnect")) {
            context.fail("reconnect: the notice has no reconnect button");
            return;
        }
        Enter(context, Step::WaitLogin, "reconnect: chose reconnect");
        return;
    case Step::WaitLogin:
        if (std::optional<int> code = screens.TakeLoginOK()) {
            // Code 1 alone is not enough: a different role or having left the game scene fails
            // too, so the printed code can be 1.
            if (*code != 1 || game.id_info != m_Role || !screens.InGameScene()) {
                context.fail("reconnect: the login again ended with code " + std::to_string(*code));
                return;
            }
            Enter(context, Step::WaitHeartBeat,
                  "reconnect: logged in again as the same role, still in the world");
        }
        return;
    case Step::WaitHeartBeat:
        if (screens.Shown(kNotice)) {
            context.fail("reconnect: the connection was lost again");
            return;
        }
        // A heartbeat sent counts up; its answer counts back to zero.
        m_HeartBeatSent = m_HeartBeatSent || game.num_heartBeat > 0;
        // Zero by itself proves nothing, as it may be read before any heartbeat went out. Readings
        // of 0, 1, 0 succeed on the third.
        if (m_HeartBeatSent && game.num_heartBeat == 0)
            context.succeed("reconnect: the server answers the heartbeat on the new connection");
        return;
    }
}

std::string ReconnectGoal::Describe() const {
    switch (m_Step) {
    case Step::Cut:
        return "waiting for the game scene to cut the connection";
    case Step::WaitNotice:
        return std::string("waiting for the notice ") + kNotice;
    case Step::WaitLogin:
        return "waiting for the login again";
    case Step::WaitHeartBeat:
        return "waiting for a heartbeat answered on the new connection";
    }
    return "";
}
