#pragma once

#include "app/ChangeSkillScreen.h"
#include "engine/core/Component.h"

#include <cstdint>

// The skill to learn beside a monster's four full slots: picking a filled slot replaces its skill;
// closing leaves the skill unlearnt.
class UI_ChangeSkill : public engine::Component, public ChangeSkillScreen {
public:
    static constexpr int kSlots = 4;

    int32_t id_monsterSql = -1;
    int32_t id_newSkill = -1;

    // Opens the screen for the monster and the skill it may learn.
    static void Show(int32_t monsterId, int32_t skillId);

    void Init(int32_t monsterId, int32_t skillId);
    void Init(const ChangeSkillInfo& info) override;
    void ChooseSlot(int slot);
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
