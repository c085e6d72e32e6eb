#include "app/startup/AutoplayBattle.h"

#include "app/EventCenter.h"
#include "app/FightHandOff.h"
#include "app/GameManager.h"
#include "battle/ui/FightController.h"
#include "engine/core/Node.h"
#include "state/RoleInfo.h"

namespace {

bool BattleShown() {
    const FightController* fight = FightController::Instance();
    return fight && fight->nodeFightUI && fight->nodeFightUI->IsActiveSelf();
}

} // namespace

AutoplayBattle::AutoplayBattle() {
    EventCenter::AddListener<BeginFightMonster_S2C>(
        EventListenerType::ToFightMonster, this,
        [this](const BeginFightMonster_S2C& reply) { m_WildStart = reply.fightData.value_or(FightData{}); });
    EventCenter::AddListener<BeginFightNpc_S2C>(
        EventListenerType::ToFightNpc, this, [this](const BeginFightNpc_S2C& reply) { m_NpcStart = reply; });
}

AutoplayBattle::~AutoplayBattle() {
    EventCenter::RemoveListener<BeginFightMonster_S2C>(EventListenerType::ToFightMonster, this);
    EventCenter::RemoveListener<BeginFightNpc_S2C>(EventListenerType::ToFightNpc, this);
}

// The world enters on the start event within the frame; a frame later nobody did.
void AutoplayBattle::EnterWhenNoWorldDid() {
    if (!m_WildStart && !m_NpcStart)
        return;
    if (BattleShown() || ++m_FramesSinceStart < 2)
        return;
    if (m_WildStart) {
        FightHandOff::EnterFight(*m_WildStart);
    } else {
        // As the world prepares a begin-battle reply: the local team as the first side.
        RoleInfo& local = *GameManager::Instance()->roleInfo;
        local.SetListFighting(local.listFightMonsterInfo, Team::Team_1, true);
        FightHandOff::Opponents opponents;
        opponents.push_back(std::make_unique<RoleInfo>());
        opponents.back()->SetArenaFightingInfo(m_NpcStart->listFMata, Team::Team_2, false);
        FightHandOff::EnterFight(m_NpcStart->id_fight, FightType::NpcBlock, std::move(opponents));
    }
    m_WildStart.reset();
    m_NpcStart.reset();
}

void AutoplayBattle::Tick(Context& context) {
    FightController* fight = FightController::Instance();
    if (!fight) {
        context.fail("the game scene has no battle stage");
        return;
    }
    switch (stage) {
    case Stage::Meet:
        context.print("meeting " + What());
        Meet();
        stage = Stage::Starting;
        break;
    case Stage::Starting:
        EnterWhenNoWorldDid();
        if (BattleShown()) {
            round = 0;
            finishType.reset();
            context.print("the battle began");
            stage = Stage::Fighting;
        }
        break;
    case Stage::Fighting:
        if (fight->isAutoChoose != AutoMode() && context.screens.Click("UI_Fight/ButtonAuto"))
            context.print(AutoMode() ? "automatic mode on" : "automatic mode off");
        if (fight->curRound != round && fight->curRound > 0) {
            round = fight->curRound;
            context.print("round " + std::to_string(round));
        }
        if (fight->curFightState == FightState::Choose)
            Choose(context);
        if (fight->curFightState == FightState::Finish && context.screens.Shown("FightFinishUI")) {
            finishType = fight->fightFinishData ? fight->fightFinishData->finishType : -1;
            context.print("the battle ended after round " + std::to_string(round) + " (finish type " +
                          std::to_string(*finishType) + ")");
            stage = Stage::Result;
        } else if (!BattleShown() && fight->curFightState != FightState::Finish) {
            context.print("the battle ended on the field (an escape)");
            finishType = static_cast<int32_t>(FinishType::finish);
            stage = Stage::Back;
        }
        break;
    case Stage::Result:
        if (context.screens.Shown("UI_MonsterNewInfo"))
            context.screens.Click("UI_MonsterNewInfo/BtnClose");
        else if (context.screens.Click("FightFinishUI/Panel/ButtonBack"))
            stage = Stage::Back;
        break;
    case Stage::Back:
        if (!BattleShown() && !context.screens.Shown("FightFinishUI")) {
            context.print("back on the map");
            Judge(context, finishType.value_or(-1));
        }
        break;
    }
}

std::string AutoplayBattle::Describe() const {
    switch (stage) {
    case Stage::Meet:
    case Stage::Starting:
        return "starting a battle with " + What() +
               " (the goal sends the begin request itself until the world lands)";
    case Stage::Fighting:
        return "fighting " + What() + ", round " + std::to_string(round);
    case Stage::Result:
        return "leaving the result screen";
    case Stage::Back:
        return "waiting to be back on the map";
    }
    return "";
}
