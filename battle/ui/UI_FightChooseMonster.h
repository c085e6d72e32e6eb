#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

class ItemInfo;
class MonsterInfo;

namespace engine {
class Node;
}

// The monster chooser of the item screen: the local role's six team slots, each with its confirm
// button when the item can be given to it.
class UI_FightChooseMonster : public engine::Component {
public:
    static constexpr int32_t kSlots = 6;

    // Whether the item may be given to the monster in a battle.
    static bool FightMonsterCanUseItem(const MonsterInfo& monster, const ItemInfo& item);

    void Init(const ItemInfo& item);
    void ClickButtonSure(int32_t id_monster);

    engine::Node* tranContent = nullptr;
    int32_t id_item = 0;

protected:
    void Awake() override;

private:
    engine::Node* m_RowTemplate = nullptr;
    std::vector<engine::Node*> m_Rows;
};
