/*
 * Runs a battle as a state machine that does one stage's work per frame, reading FightController
 * and clicking the fight screens. Derived goals supply Meet, Choose and Judge. The round, finish
 * type and fight type gathered on the way stay in the object for them to read. Judging is left
 * only when Judge ends the goal or sets the stage back to Meet.
 */
#include "app/startup/AutoplayBattle.h"

#include "battle/ui/FightController.h"
#include "engine/core/Node.h"

namespace {

bool BattleShown() {
    const FightController* fight = FightController::Instance();
    return fight && fight->nodeFightUI && fight->nodeFightUI->IsActiveSelf();
}

} // namespace

void AutoplayBattle::Tick(Context& context) {
    FightController* fight = FightController::Instance();
    if (!fight) {
        context.fail("the game scene has no battle stage");
        return;
    }
    switch (stage) {
    case Stage::Meet:
        context.print("meeting " + What());
        BeginMeeting(context);
        stage = Stage::Starting;
        break;
    case Stage::Starting:
        if (!BattleShown()) {
            Meet(context);
        } else {
            // Cleared here because the same object may fight again after Judge asks for another
            // meeting; an old finish type must not leak into the new battle.
            round = 0;
            finishType.reset();
            fightType = fight->fightType;
            context.print("the battle began");
            stage = Stage::Fighting;
        }
        break;
    case Stage::Fighting:
        // The flag is compared each frame, so a click that does not go through is tried again on
        // the next one.
        if (fight->isAutoChoose != AutoMode() && context.screens.Click("UI_Fight/ButtonAuto"))
            context.print(AutoMode() ? "automatic mode on" : "automatic mode off");
        if (fight->curRound != round && fight->curRound > 0) {
            round = fight->curRound;
            context.print("round " + std::to_string(round));
        }
        if (fight->curFightState == FightState::Choose)
            Choose(context);
        // The finish state alone is not enough: Result clicks on this screen, so it must be up
        // first. A finish type of -1 marks a battle that left no finish data.
        if (fight->curFightState == FightState::Finish && context.screens.Shown("FightFinishUI")) {
            finishType = fight->fightFinishData ? fight->fightFinishData->finishType : -1;
            context.print("the battle ended after round " + std::to_string(round) + " (finish type " +
                          std::to_string(*finishType) + ")");
            stage = Stage::Result;
        } else if (!BattleShown() && fight->curFightState != FightState::Finish) {
            // The fight screen went away without a finish state, so there is no result screen to
            // leave and Result is skipped.
            context.print("the battle ended on the field (an escape)");
            finishType = static_cast<int32_t>(FinishType::finish);
            stage = Stage::Back;
        }
        break;
    // Popups are closed before the back button is tried, one click per frame, and the stage moves
    // on only when that button took the click.
    case Stage::Result:
        if (context.screens.Shown("UI_MonsterNewInfo"))
            context.screens.Click("UI_MonsterNewInfo/BtnClose");
        else if (context.screens.Shown("UI_ChangeSkill"))
            context.screens.Click("UI_ChangeSkill/Panel/BtnClose");
        else if (context.screens.Click("FightFinishUI/Panel/ButtonBack"))
            stage = Stage::Back;
        break;
    case Stage::Back:
        if (!BattleShown() && !context.screens.Shown("FightFinishUI")) {
            context.print("back on the map");
            stage = Stage::Judging;
        }
        break;
    // Runs every frame, so Judge may simply return to keep waiting.
    case Stage::Judging:
        Judge(context, finishType.value_or(-1));
        break;
    }
}

std::string AutoplayBattle::Describe() const {
    switch (stage) {
    case Stage::Meet:
    case Stage::Starting:
        return "walking to " + What() + " to start a battle";
    case Stage::Fighting:
        return "fighting " + What() + ", round " + std::to_string(round);
    case Stage::Result:
        return "leaving the result screen";
    case Stage::Back:
        return "waiting to be back on the map";
    case Stage::Judging:
        return "waiting for the state the battle left";
    }
    return "";
}
