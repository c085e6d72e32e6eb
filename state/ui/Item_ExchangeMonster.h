#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>

class MonsterInfo;

// An offer of the exchange screen: a sample of the species (level 1, two stars) with its name; a
// click picks the species.
class Item_ExchangeMonster : public engine::Component {
public:
    int32_t id_monster = -1;
    std::function<void(int32_t)> onChoose;

    void Init(const MonsterInfo& sample);

protected:
    void Awake() override;
};
