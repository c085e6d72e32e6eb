#include "app/startup/AutoplayWalkBack.h"

#include "world/GameController.h"
#include "world/RoleController.h"
#include "world/WorldMath.h"

namespace {

constexpr float kNear = 3;
constexpr double kWalkBound = 60;

} // namespace

AutoplayWalkBack::AutoplayWalkBack(AutoplaySteps& steps, std::string what, std::string lineStart)
    : m_Steps(steps), m_What(std::move(what)), m_LineStart(std::move(lineStart)) {}

bool AutoplayWalkBack::BackOnTheMap(Context& context) {
    GameController* world = GameController::Instance();
    const bool fighting = world && world->curGameState == GameState::Fighting;
    if (m_Stray && m_Stray->Waiting()) {
        // A touch the server refused starts no battle: the world walks on.
        if (!fighting)
            m_Stray.reset();
        else if (context.elapsed - m_TouchedAt > kBattleBound)
            return m_Steps.Fail(context, "no battle followed a wild monster's touch");
    }
    if (m_Stray || fighting) {
        if (!m_Stray) {
            m_Stray = std::make_unique<AutoplayFight>(m_What);
            m_TouchedAt = context.elapsed;
        }
        Context inner = context.Inner(
            m_LineStart, [](const std::string&) {}, context.fail);
        m_Stray->Tick(inner);
        // The battle takes its own time; the step's bound waits for the map after it.
        m_Steps.Restart(context);
        if (m_Stray->Result())
            m_Stray.reset();
        return false;
    }
    return world && world->roleCtrl() && world->curGameState == GameState::Game;
}

bool AutoplayWalkBack::Walk(Context& context, const Vec3& start) {
    if (!BackOnTheMap(context)) {
        // A battle stops the walk; it is asked for again after.
        m_Walking = false;
        return m_Steps.Await(context, [] { return false; });
    }
    GameController* world = GameController::Instance();
    if (WorldMath::FlatDistance(world->role()->WorldPosition(), start) <= kNear)
        return true;
    if (!m_Walking) {
        m_Walking = true;
        world->roleCtrl()->MoveToPos(start, {});
    }
    return m_Steps.Await(
        context, [] { return false; }, kWalkBound);
}
