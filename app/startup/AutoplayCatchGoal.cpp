#include "app/startup/AutoplayCatchGoal.h"

#include "app/GameManager.h"
#include "battle/ui/FightController.h"
#include "battle/ui/FightMonsterController.h"
#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"

void AutoplayCatchGoal::BeginMeeting(Context&) {
    ++m_Tries;
    m_ChoseInRound = 0;
    m_CollectionBefore = GameManager::Instance()->roleInfo->listMonsterInfo.size();
    m_Walk.Reset();
}

// A wild monster of the first groups is weak already: a blow could knock it out, so every round
// throws a card.
void AutoplayCatchGoal::Choose(Context& context) {
    const FightController& fight = *FightController::Instance();
    if (m_ChoseInRound == fight.curRound || !fight.curChooseFMCtrl)
        return;
    if (context.screens.Shown("UI_FightChooseSealCard")) {
        if (context.screens.Click("UI_FightChooseSealCard/NodeInfo/Node/ButtonUse")) {
            m_ChoseInRound = fight.curRound;
            context.print("throwing a seal card");
        } else {
            context.fail("the seal card chooser offers no card to throw");
        }
        return;
    }
    context.screens.Click("UI_Fight/NodeMenuPanel/ButtonCatch");
}

void AutoplayCatchGoal::Judge(Context& context, int32_t type) {
    const size_t now = GameManager::Instance()->roleInfo->listMonsterInfo.size();
    if (type == static_cast<int32_t>(FinishType::catchMonster)) {
        if (now == m_CollectionBefore + 1)
            context.succeed("caught the wild monster: the collection holds " + std::to_string(now) +
                            " monsters");
        return; // the collection update is on its way
    }
    if (type == static_cast<int32_t>(FinishType::Lose) && m_Tries < kTries) {
        context.print("lost; the team wakes healed at its stone and tries again");
        stage = Stage::Meet;
        return;
    }
    context.fail("the battle ended without a catch (finish type " + std::to_string(type) + ")");
}
