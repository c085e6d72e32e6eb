#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

// A money change of the battle's end: the money's icon and "+N" or "-N".
class Item_RewardMoney : public engine::Component {
public:
    static std::string ChangeText(int32_t count);

    void Init(int32_t id_money, int32_t count);
};
