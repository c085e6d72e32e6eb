#pragma once

#include "base/TSingleton.h"

#include <functional>
#include <string>
#include <vector>

struct RewardItem_S2C;

// Reward notices: whatever the server granted (a claim, a box, a decomposition) is shown on the
// reward screen. The screen registers itself as the notice's receiver once it exists.
class ClientRewardModule : public TSingleton<ClientRewardModule> {
public:
    using RewardScreen = std::function<void(const std::vector<std::string>& listReward)>;

    void Initialize();
    void SetRewardScreen(RewardScreen screen) { m_RewardScreen = std::move(screen); }

    void OnRewardItem_S2C(const RewardItem_S2C& reply);

private:
    RewardScreen m_RewardScreen;
};
