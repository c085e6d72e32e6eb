/*
 * Opens the result panel straight from the pool, without playing a battle, and checks what it
 * shows for a victory, a defeat and a catch. The cases share one fixture and one pool: each shows
 * the panel, fills it with the same rewards, reads its nodes and hides it again. The tile counts
 * of a case therefore depend on the previous one having been cleaned up.
 */
#include "BattleStage.h"

#include "battle/ui/FightFinishUI.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace {

class FightFinishTest : public BattleStage {
protected:
    // The shown tiles of that name under the panel's node.
    std::vector<const engine::Node*> Tiles(const std::string& parent, const std::string& name) const {
        // Looks at direct children and skips hidden ones. The parent node has to exist, because
        // the result of Find is used unchecked.
        std::vector<const engine::Node*> tiles;
        for (const auto& child : canvas->Find("FightFinishUI/Panel/" + parent)->Children())
            if (child->Name() == name && child->IsActiveSelf())
                tiles.push_back(child.get());
        return tiles;
    }
    static std::string TextOf(const engine::Node* tile, const std::string& path) {
        return tile->Find(path)->GetComponent<engine::Text>()->GetText();
    }
};

// Ten arena score (item 3) and 500 gold (item 1): the score is a money tile whatever the result,
// the gold an item tile only beside the victory panel.
TEST_F(FightFinishTest, TheResultShowsItsPanelAndTheRewardsAsTiles) {
    struct Case {
        FinishType type;
        bool win;
        bool lose;
        size_t items;
    };
    const Case cases[] = {
        {FinishType::win_three, true, false, 1},
        {FinishType::Lose, false, true, 0},
        {FinishType::catchMonster, false, false, 0},
    };
    for (const Case& c : cases) {
        auto* result = pool->ShowUI<FightFinishUI>("FightFinishUI");
        ASSERT_NE(result, nullptr);
        // A reward is an item id and a count joined by an underscore: "3_10" becomes the "+10"
        // read from the money tile.
        result->Init(static_cast<int32_t>(c.type), 42, {"3_10", "1_500"});
        app.RunFrames(1, kFrame);
        const auto type = static_cast<int>(c.type);
        EXPECT_EQ(canvas->Find("FightFinishUI/Panel/NodeWin")->IsActiveSelf(), c.win) << type;
        EXPECT_EQ(canvas->Find("FightFinishUI/Panel/NodeLose")->IsActiveSelf(), c.lose) << type;
        const auto money = Tiles("NodeMoney", "Item_RewardMoney");
        ASSERT_EQ(money.size(), 1u) << type;
        EXPECT_EQ(TextOf(money[0], "TextNum"), "+10");
        const auto items = Tiles("NodeRewards", "Item_Reward");
        ASSERT_EQ(items.size(), c.items) << type;
        // The item tile is read in the winning case alone, since the other two expect an empty
        // list and have no first element.
        if (c.win) {
            EXPECT_EQ(TextOf(items[0], "TextName"), Text(tables->GetItemInfoJsonItemById(1)->idL_name));
            EXPECT_EQ(TextOf(canvas->Find("FightFinishUI"), "Panel/NodeWin/TextAddExp"), "+42");
        }
        // Hiding has to empty the reward node, or the gold tile of the victory would still be
        // counted in the defeat that follows, where none is expected.
        result->Hide();
        EXPECT_TRUE(result->GetNode()->Find("Panel/NodeRewards")->Children().empty())
            << "the item tiles went back to the pool";
    }
}

} // namespace
