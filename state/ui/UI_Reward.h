#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

class Item_Reward;

// The reward notice: one entry per item text of what the server granted; it empties itself when
// closed.
class UI_Reward : public engine::Component {
public:
    // Opens the notice for the list; the reward module calls it.
    static void Show(const std::vector<std::string>& listReward);

    void Init(const std::vector<std::string>& listReward);
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Clear();

    engine::Node* m_Content = nullptr;
    std::vector<Item_Reward*> m_Entries;
};
