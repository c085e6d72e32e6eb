#pragma once

#include "engine/core/Component.h"
#include "net/proto/ProtoRecords.h"

#include <optional>

// An activity gift: the day's "Item_50" and "Item_100" and each weekly gift. Children "ImageIcon",
// "RedPoint" (claimable), "ImageReward" (taken); the root is the button and, for weekly gifts, shows
// the reward item's quality frame.
class Ctrl_DailyGiftItem : public engine::Component {
public:
    void Init(const MissionItemData& itemData);
    // Claims a gift the points have opened; one not yet open only tells so.
    void Click();

protected:
    void Awake() override;

private:
    std::optional<MissionItemData> m_Data;
};
