#include "app/startup/AutoplayNpcGoal.h"

#include "app/GameManager.h"
#include "state/Common.h"
#include "state/RoleInfo.h"
#include "world/GameController.h"

#include <algorithm>

void AutoplayNpcGoal::BeginMeeting(Context&) {
    m_Walking = false;
    m_Talking = false;
}

// Walks as a mission row sends the avatar: to the NPC, whose dialog opens on arrival; then one
// page per frame, the last page's button starting the battle.
void AutoplayNpcGoal::Meet(Context& context) {
    if (context.screens.Shown("UI_Dialog")) {
        if (!m_Talking)
            context.print("talking to the blocking NPC");
        m_Talking = true;
        m_WalkStarted = context.elapsed;
        context.screens.Click("UI_Dialog/BtnNext");
        return;
    }
    GameController* world = GameController::Instance();
    if (!world || !world->roleCtrl() || world->curGameState != GameState::Game)
        return;
    if (m_Walking && context.elapsed - m_WalkStarted < kWalkSeconds)
        return;
    context.print(m_Walking ? "walking to the blocking NPC again" : "walking to the blocking NPC");
    world->GoToNpcAndTalk(kFirstBlockNpc);
    m_Walking = true;
    m_Talking = false;
    m_WalkStarted = context.elapsed;
}

void AutoplayNpcGoal::Judge(Context& context, int32_t type) {
    const std::vector<int32_t> cleared =
        Common::StringToListInt(GameManager::Instance()->roleInfo->listStrNpcBlockId, '_');
    if (std::ranges::count(cleared, kFirstBlockNpc) > 0) {
        context.succeed("beat the blocking NPC: its fence is open");
        return;
    }
    if (fightType != FightType::NpcBlock) {
        context.print("a wild monster met the avatar on its way; walking on to the NPC");
        stage = Stage::Meet;
        return;
    }
    if (type == static_cast<int32_t>(FinishType::win_three))
        return; // the role record with the cleared block is on its way
    if (++m_Tries >= kTries) {
        context.fail("lost to the blocking NPC " + std::to_string(m_Tries) + " times");
        return;
    }
    context.print("lost; the team wakes healed at its stone and tries again");
    stage = Stage::Meet;
}
