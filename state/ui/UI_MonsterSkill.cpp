/*
 * Lists one monster's header values and skills. The screen keeps the monster's id rather than a
 * pointer and looks it up in the role's collection at each refresh, so a replaced or removed
 * object is never read. Init and the monster update event share Refresh for this.
 */
#include "state/ui/UI_MonsterSkill.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "state/GameMath.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/ui/Item_PanelMonster.h"
#include "state/ui/Item_Skill.h"

void UI_MonsterSkill::Awake() {
    engine::BindClick(*this, "Panel/BtnClose", [this] { Close(); });
}

void UI_MonsterSkill::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_MonsterSkill::Refresh);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_MonsterSkill::Close);
}

void UI_MonsterSkill::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_MonsterSkill::Refresh);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_MonsterSkill::Close);
}

void UI_MonsterSkill::Init(int32_t monsterId) {
    // Stored first, because Refresh finds the monster through it.
    id_monsterSql = monsterId;
    Refresh();
}

void UI_MonsterSkill::Refresh() {
    const MonsterInfo* monster =
        MonsterModule::GetMonsterInfoById(GameManager::Instance()->roleInfo->listMonsterInfo, id_monsterSql);
    // A monster that has left the collection keeps its last texts on screen; the screen does not
    // close by itself.
    if (!monster)
        return;
    screen::SetText(*this, "Panel/TextLevel", monster->LevelToShowString());
    screen::SetText(*this, "Panel/TextName", screen::MonsterName(*monster));
    screen::SetText(*this, "Panel/TextHp", screen::Ratio(monster->curHp, monster->maxHp));
    screen::SetText(*this, "Panel/TextExp",
                    screen::Ratio(monster->exp, GameMath::GetMonsterNextLevelExp(monster->level)));
    const std::vector<int32_t> stats = Item_PanelMonster::Stats(*monster);
    // Relies on Stats returning at least six values, in the order of the Stat0 to Stat5 nodes.
    for (int i = 0; i < 6; ++i)
        screen::SetText(*this, "Panel/NodeStat/Stat" + std::to_string(i) + "/TextNum",
                        std::to_string(stats[i]));
    for (int slot = 0; slot < kSlots; ++slot) {
        auto* tile = engine::FindComponent<Item_Skill>(*this, "Panel/NodeSkill/Skill" + std::to_string(slot));
        // Slots past the end of the list get a default SkillInfo, which replaces what an earlier
        // monster left there. With two skills, slots 0 and 1 show them and 2 and 3 get the
        // default.
        if (tile)
            tile->Init(slot, static_cast<size_t>(slot) < monster->listSkillInfo.size()
                                 ? monster->listSkillInfo[slot]
                                 : SkillInfo{});
    }
}

void UI_MonsterSkill::Close() {
    screen::PlaySound(SoundType::Button_Close);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
