#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Image;
class Node;
class Slider;
class Text;
} // namespace engine
class Item_Reward;
class Item_RewardMoney;

// The result of a battle: the victory panel with the role's experience, or the defeat panel, and
// the rewards; its button leaves the battle.
class FightFinishUI : public engine::Component {
public:
    static constexpr int32_t kArenaScoreId = 3;

    void Init(int32_t finishType, int32_t expRole, const std::vector<std::string>& listReward);
    void ButtonBack();
    void Hide();

    engine::Node* nodeWin = nullptr;
    engine::Image* imgRoleIcon = nullptr;
    engine::Text* textRoleName = nullptr;
    engine::Text* textLv = nullptr;
    engine::Slider* sliderExp = nullptr;
    engine::Text* textExp = nullptr;
    engine::Text* textAddExp = nullptr;
    engine::Node* nodeLose = nullptr;
    engine::Node* nodeMoney = nullptr;
    engine::Node* nodeRewards = nullptr;
    std::vector<Item_RewardMoney*> listItemRewardMoney;
    std::vector<Item_Reward*> listItemReward;
    int32_t finishType = 0;
    std::vector<std::string> listReward;

protected:
    void Awake() override;

private:
    void AddRewardTiles(bool withItems);
    void RemoveItemTiles();
    void RemoveMoneyTiles();
    void ShowRole(int32_t expRole);
};
