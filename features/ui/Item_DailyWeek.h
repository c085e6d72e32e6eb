#pragma once

#include "engine/core/Component.h"
#include "net/proto/ProtoRecords.h"

// A weekly gift row. Prefab "Item_DailyWeek": "Item" (its Ctrl_DailyGiftItem), "Image/Text" (the
// week's points it needs, which is the gift's mission id).
class Item_DailyWeek : public engine::Component {
public:
    void Init(const MissionItemData& itemData);
};
