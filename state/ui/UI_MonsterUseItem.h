#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

class Item_UseItem;

// Experience items for one monster: its level, hit points, experience and stats, and one row per
// owned experience item.
class UI_MonsterUseItem : public engine::Component {
public:
    int32_t id_monsterSql = -1;

    void Init(int32_t monsterId);
    void UseItem(int32_t id_item, int32_t count);
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshMonster();
    void RefreshItems();

    engine::Node* m_Content = nullptr;
    std::vector<Item_UseItem*> m_Rows;
};
