#pragma once

#include "engine/core/Component.h"

#include <functional>

class Item_Monster;
class MonsterInfo;

// A place of the team bar: the member whose state number is the place, with its hit points. A
// tile holding a monster can be dragged onto another place.
class Item_UIFightMonster : public engine::Component {
public:
    int place = -1;
    // A click without moving: the place.
    std::function<void(int)> onChoose;
    // A drop onto another place: the dragged place, then the target place.
    std::function<void(int, int)> onSwap;

    void Init(int teamPlace, const MonsterInfo* monster);
    const MonsterInfo* Monster() const;

protected:
    void Awake() override;

private:
    Item_Monster* Tile() const;
};
