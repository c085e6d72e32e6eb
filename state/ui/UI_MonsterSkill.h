#pragma once

#include "engine/core/Component.h"

#include <cstdint>

// A monster's skills: its header (level, name, hit points, experience, the six stats) and one tile
// per skill slot.
class UI_MonsterSkill : public engine::Component {
public:
    static constexpr int kSlots = 4;

    int32_t id_monsterSql = -1;

    void Init(int32_t monsterId);
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
};
