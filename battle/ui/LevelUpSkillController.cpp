/*
 * Turns a monster's level-up into requests to learn the skills it gained. The level-up event fills
 * listChangeSkillInfo, CheckAndShowUI takes an entry from its front and either asks the server or
 * opens the replacement screen, and the finish event shows a tip and calls CheckAndShowUI for the
 * next. Queue entries hold ids rather than pointers, and the monster is looked up again at each
 * step.
 */
#include "battle/ui/LevelUpSkillController.h"

#include "app/ChangeSkillScreen.h"
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "net/session/ClientSkillModule.h"
#include "state/Common.h"
#include "state/MonsterInfo.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"

namespace {

// Searches the role's own monsters; callers take null to mean that the monster is not there.
MonsterInfo* Owned(int32_t id) {
    return MonsterModule::GetMonsterInfoById(GameManager::Instance()->roleInfo->listMonsterInfo, id);
}

} // namespace

LevelUpSkillController::LevelUpSkillController() {
    ClaimInstance();
}

void LevelUpSkillController::OnEnable() {
    EventCenter::AddListener(EventListenerType::Monster_LevelUp, this,
                             &LevelUpSkillController::OnMonster_LevelUp);
    EventCenter::AddListener(EventListenerType::ChangeSkillFinish_S2C, this,
                             &LevelUpSkillController::OnChangeSkillFinish_S2C);
}

void LevelUpSkillController::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::Monster_LevelUp, this,
                                &LevelUpSkillController::OnMonster_LevelUp);
    EventCenter::RemoveListener(EventListenerType::ChangeSkillFinish_S2C, this,
                                &LevelUpSkillController::OnChangeSkillFinish_S2C);
}

// The list holds the monster's id, then the bounds of the levels passed: the lower is left out and
// the upper counts, so 4 and 7 queue the skills of levels 5, 6 and 7.
void LevelUpSkillController::OnMonster_LevelUp(const std::vector<int>& list) {
    if (list.size() < 3)
        return;
    const MonsterInfo* monster = Owned(list[0]);
    if (!monster)
        return;
    for (const LevelSkill& entry : monster->listLevelSkill)
        if (list[1] < entry.level && entry.level <= list[2])
            listChangeSkillInfo.push_back({entry.id, monster->id});
    CheckAndShowUI();
}

// A monster with four skills offers the skill beside them on the replacement screen: the player
// picks the slot it overwrites there, or closes it and the skill is not learnt.
bool LevelUpSkillController::CheckAndShowUI() {
    while (!listChangeSkillInfo.empty()) {
        const PendingSkill pending = listChangeSkillInfo.front();
        // Taken off before it is handled, so an entry is tried once; one whose monster is gone is
        // dropped and the loop goes on.
        listChangeSkillInfo.pop_front();
        MonsterInfo* monster = Owned(pending.id_monsterSql);
        if (!monster)
            continue;
        if (monster->IsFullSkill()) {
            if (auto* screen = PoolManager::Instance()->ShowUI<ChangeSkillScreen>("UI_ChangeSkill"))
                screen->Init({pending.id_skill, monster});
        } else {
            ClientSkillModule::Instance().ChangeSkill_C2S(monster->id, monster->GetNullSkillIndex(),
                                                          pending.id_skill);
        }
        return true;
    }
    return false;
}

void LevelUpSkillController::OnChangeSkillFinish_S2C(int id_monsterSql, int id_skill) {
    const MonsterInfo* monster = Owned(id_monsterSql);
    const JsonModule& tables = *JsonModule::Instance();
    const SkillInfoJsonItem* skill = tables.GetSkillInfoJsonItemById(id_skill);
    if (monster && monster->infoJson && skill)
        PoolManager::Instance()->ShowUIClickTips(
            Common::Format("{0}学会技能：{1}", {tables.GetLanguageStrById(monster->infoJson->idL_name),
                                                tables.GetLanguageStrById(skill->idL_name)}));
    // Runs even when no tip could be shown, or the remaining skills would be left waiting.
    CheckAndShowUI();
}
