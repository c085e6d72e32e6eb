/*
 * Lets the player swap one of a monster's skills for a new one. Show takes the screen from the
 * pool and Init fills the new skill's tile and the slot tiles. A click on a slot reaches
 * ChooseSlot, which sends the ids stored by Init, so Init has to run before a choice is made.
 * Close sends nothing.
 */
#include "state/ui/UI_ChangeSkill.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "net/session/ClientSkillModule.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/ui/Item_Skill.h"

namespace {

std::string SlotPath(int slot) {
    return "Panel/NodeSkill/Skill" + std::to_string(slot);
}

} // namespace

void UI_ChangeSkill::Show(int32_t monsterId, int32_t skillId) {
    if (auto* screen = PoolManager::Instance()->ShowUI<UI_ChangeSkill>("UI_ChangeSkill"))
        screen->Init(monsterId, skillId);
}

void UI_ChangeSkill::Awake() {
    // The slot tiles are part of the screen, so their handlers are set once here; the number they
    // report is the one Init gives them.
    for (int slot = 0; slot < kSlots; ++slot)
        if (auto* tile = engine::FindComponent<Item_Skill>(*this, SlotPath(slot)))
            tile->onChoose = [this](int chosen) { ChooseSlot(chosen); };
    engine::BindClick(*this, "Panel/BtnClose", [this] { Close(); });
}

void UI_ChangeSkill::OnEnable() {
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_ChangeSkill::Close);
}

void UI_ChangeSkill::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_ChangeSkill::Close);
}

void UI_ChangeSkill::Init(int32_t monsterId, int32_t skillId) {
    id_monsterSql = monsterId;
    id_newSkill = skillId;
    const MonsterInfo* monster =
        MonsterModule::GetMonsterInfoById(GameManager::Instance()->roleInfo->listMonsterInfo, monsterId);
    SkillInfo learnt;
    learnt.Init(skillId);
    // The new skill is no slot of the monster, hence -1, and Awake gives this tile no handler.
    if (auto* tile = engine::FindComponent<Item_Skill>(*this, "Panel/NewSkill"))
        tile->Init(-1, learnt);
    screen::SetText(*this, "Panel/TextName", monster ? screen::MonsterName(*monster) : "");
    for (int slot = 0; slot < kSlots; ++slot) {
        auto* tile = engine::FindComponent<Item_Skill>(*this, SlotPath(slot));
        // A monster with two skills fills slots 0 and 1, and slots 2 and 3 get an empty SkillInfo.
        // If the monster is not found, all slots are empty and the name is blank.
        const bool has = monster && static_cast<size_t>(slot) < monster->listSkillInfo.size();
        if (tile)
            tile->Init(slot, has ? monster->listSkillInfo[slot] : SkillInfo{});
    }
}

// Takes only the monster's id and looks the monster up again in the role's list; without a monster
// the screen keeps its former content.
void UI_ChangeSkill::Init(const ChangeSkillInfo& info) {
    if (info.monsterInfo)
        Init(info.monsterInfo->id, info.id_skill);
}

void UI_ChangeSkill::ChooseSlot(int slot) {
    screen::PlaySound(SoundType::Button_Click);
    // Only the request is sent; the monster is not changed here. The screen goes straight to the
    // pool instead of through Close, which would add the closing sound.
    ClientSkillModule::Instance().ChangeSkill_C2S(id_monsterSql, slot, id_newSkill);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}

void UI_ChangeSkill::Close() {
    screen::PlaySound(SoundType::Button_Close);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
