/*
 * Catches a wild monster by making one choice per round by hand, either a seal card or a single
 * weakening blow. BeginMeeting resets the counters and notes the collection size, Choose acts on
 * them during the battle, and Judge compares the collection afterwards or sends the goal to
 * another meeting. A refusal event only sets a flag, which Choose picks up on its next call.
 */
#include "app/startup/AutoplayCatchGoal.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "battle/ui/FightController.h"
#include "battle/ui/FightMonsterController.h"
#include "battle/ui/Item_FightSkill.h"
#include "config/SkillInfoJson.h"
#include "engine/core/Node.h"
#include "engine/ui/TestDriver.h"
#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"

#include <utility>

namespace {

// The wild monster on the field, or none.
const MonsterInfo* Enemy(const FightController& fight) {
    // The first model of another team counts as the enemy; models without info are passed over.
    for (const FightMonsterController* model : fight.listFMCtrl)
        if (model->info && model->info->team != fight.ourTeam)
            return model->info->monsterInfo;
    return nullptr;
}

// The skill tile of the lightest blow among the shown ones, or none.
engine::Node* LightestBlow(AutoplayScreens& screens) {
    engine::Node* tiles = screens.Shown("UI_Fight/NodeMenuPanel/NodeButtonSkill");
    if (!tiles)
        return nullptr;
    engine::Node* lightest = nullptr;
    int32_t power = 0;
    for (const auto& child : tiles->Children()) {
        const auto* tile = child->IsActiveSelf() ? child->GetComponent<Item_FightSkill>() : nullptr;
        const SkillInfoJsonItem* row = tile ? tile->skillInfo.infoJson : nullptr;
        // Tiles with no row or no attack power are skipped. With powers 40, 0 and 25 the tile of
        // 25 is returned; on a tie the earlier tile stays.
        if (row && row->attPer > 0 && (!lightest || row->attPer < power)) {
            lightest = child.get();
            power = row->attPer;
        }
    }
    return lightest;
}

} // namespace

AutoplayCatchGoal::AutoplayCatchGoal() {
    EventCenter::AddListener<>(EventListenerType::FightChoiceRefused, this, [this] { m_Refused = true; });
}

// The listener captures this, so it has to be removed before the object goes.
AutoplayCatchGoal::~AutoplayCatchGoal() {
    EventCenter::RemoveListener<>(EventListenerType::FightChoiceRefused, this);
}

void AutoplayCatchGoal::BeginMeeting(Context&) {
    ++m_Tries;
    m_ChoseInRound = 0;
    m_Weakened = false;
    m_Throws = 0;
    m_CollectionBefore = GameManager::Instance()->roleInfo->listMonsterInfo.size();
    m_Walk.Reset();
}

// A card holds better the weaker the monster, but a blow may knock a weak one out: cards first,
// and the lightest blow once kThrowsBeforeBlow cards have not held an unhurt monster.
void AutoplayCatchGoal::Choose(Context& context) {
    const FightController& fight = *FightController::Instance();
    // Reading the flag also clears it, so one refusal reopens the choosing once.
    if (std::exchange(m_Refused, false)) {
        context.print("the choice was refused; choosing again");
        m_ChoseInRound = 0;
    }
    // Choose runs every frame of the phase, and this keeps it to one choice per round.
    if (m_ChoseInRound == fight.curRound || !fight.curChooseFMCtrl)
        return;
    const MonsterInfo* enemy = Enemy(fight);
    // With four cards thrown and the monster still at full health, the next choice is a blow.
    // m_Weakened limits that to one per battle, after which cards follow again.
    if (enemy && enemy->curHp >= enemy->maxHp && m_Throws >= kThrowsBeforeBlow && !m_Weakened) {
        engine::Node* blow = LightestBlow(context.screens);
        if (blow && engine::test::ClickAt(engine::test::CenterOf(*blow))) {
            m_Weakened = true;
            m_ChoseInRound = fight.curRound;
            context.print("weakening it with a skill");
        }
        return;
    }
    if (context.screens.Shown("UI_FightChooseSealCard")) {
        if (context.screens.Click("UI_FightChooseSealCard/NodeInfo/Node/ButtonUse")) {
            m_ChoseInRound = fight.curRound;
            ++m_Throws;
            context.print("throwing a seal card");
        } else {
            context.fail("the seal card chooser offers no card to throw");
        }
        return;
    }
    // Opens the card chooser. The round is not marked as chosen yet, so a later frame comes back
    // and throws from it.
    context.screens.Click("UI_Fight/NodeMenuPanel/ButtonCatch");
}

void AutoplayCatchGoal::Judge(Context& context, int32_t type) {
    const size_t now = GameManager::Instance()->roleInfo->listMonsterInfo.size();
    if (type == static_cast<int32_t>(FinishType::catchMonster)) {
        // With 5 monsters before the meeting this waits for 6; until the collection grows, Judge
        // returns and is called again next frame.
        if (now == m_CollectionBefore + 1)
            context.succeed("caught the wild monster: the collection holds " + std::to_string(now) +
                            " monsters");
        return; // the collection update is on its way
    }
    const bool knockedOut = type == static_cast<int32_t>(FinishType::win_three);
    // BeginMeeting has already counted this try, so with kTries at 3 a third loss or knockout
    // falls through to the failure below.
    if ((knockedOut || type == static_cast<int32_t>(FinishType::Lose)) && m_Tries < kTries) {
        context.print(knockedOut ? "the blow knocked it out; looking for another"
                                 : "lost; the team wakes healed at its stone and tries again");
        stage = Stage::Meet;
        return;
    }
    context.fail("the battle ended without a catch (finish type " + std::to_string(type) + ")");
}
