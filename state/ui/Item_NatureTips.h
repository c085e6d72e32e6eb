#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

// A row of the nature chart: an attacking nature's colour and name and how hard it hits the monster.
class Item_NatureTips : public engine::Component {
public:
    struct Multiplier {
        std::string text;
        std::string color;
    };

    // Above 1 the figure in red, exactly 1 nothing, 0 a grey "X", between them "1/n" in blue.
    static Multiplier MultiplierText(float multiplier);

    void Init(int32_t id_nature, float multiplier);
};
