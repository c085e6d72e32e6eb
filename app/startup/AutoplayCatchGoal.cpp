#include "app/startup/AutoplayCatchGoal.h"

#include "app/GameManager.h"
#include "app/startup/AutoplayBattleGoal.h"
#include "battle/ui/FightController.h"
#include "battle/ui/FightMonsterController.h"
#include "net/session/ClientFightNpcModule.h"
#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"

void AutoplayCatchGoal::Meet() {
    m_CollectionBefore = GameManager::Instance()->roleInfo->listMonsterInfo.size();
    ClientFightNpcModule::Instance().BeginFightMonster_C2S(
        GameManager::Instance()->id_info, AutoplayBattleGoal::kWildSpecies, AutoplayBattleGoal::kWildLevel);
}

// A level-2 wild monster is weak already: a blow could knock it out, so every round throws a card.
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
    if (type == static_cast<int32_t>(FinishType::catchMonster) && now == m_CollectionBefore + 1)
        context.succeed("caught the wild monster: the collection holds " + std::to_string(now) + " monsters");
    else if (type != static_cast<int32_t>(FinishType::catchMonster))
        context.fail("the battle ended without a catch (finish type " + std::to_string(type) + ")");
}
