#include "world/MonsterGroupController.h"

#include <gtest/gtest.h>

namespace {

struct Draw {
    std::vector<int32_t> weights;
    int32_t r;
    int32_t picked;
};

// A draw r from 0 to the weights' sum - 1 subtracts each weight in turn; the first candidate that
// brings it to 0 or below is spawned: the first takes the draws 0 to its weight, the last one
// draw fewer than its weight (a last weight of 1 is never drawn).
TEST(MonsterGroupPick, TheDrawWalksTheWeightsInTableOrder) {
    const Draw draws[] = {
        {{1, 1}, 0, 0},        {{1, 1}, 1, 0},       {{4, 3, 3, 1}, 4, 0},
        {{4, 3, 3, 1}, 5, 1},  {{4, 3, 3, 1}, 7, 1}, {{4, 3, 3, 1}, 8, 2},
        {{4, 3, 3, 1}, 10, 2}, {{1, 2}, 1, 0},       {{1, 2}, 2, 1},
    };
    for (const Draw& draw : draws) {
        MonsterGroupController group;
        for (size_t i = 0; i < draw.weights.size(); ++i)
            group.listMGMonsterData.push_back({static_cast<int32_t>(100 + i), 5, draw.weights[i]});
        const MGMonsterData* picked = group.PickByDraw(draw.r);
        ASSERT_NE(picked, nullptr) << draw.r;
        EXPECT_EQ(picked->id_monster, 100 + draw.picked) << "r = " << draw.r;
    }
    MonsterGroupController empty;
    EXPECT_EQ(empty.PickByDraw(0), nullptr);
}

} // namespace
