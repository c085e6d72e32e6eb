#pragma once

#include "engine/core/Component.h"

#include <functional>

class Item_Monster;
class MonsterInfo;

// A slot of the monster list: a monster tile with its team marks that reports clicks by slot.
class Item_UIMonster : public engine::Component {
public:
    int index = -1;
    std::function<void(int)> onChoose;

    void Init(int slot, const MonsterInfo* monster);
    const MonsterInfo* Monster() const;

protected:
    void Awake() override;

private:
    Item_Monster* Tile() const;
};
