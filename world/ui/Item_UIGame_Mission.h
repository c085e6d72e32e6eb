#pragma once

#include "engine/core/Component.h"
#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <optional>
#include <string>

// A row of the main screen's mission list. Prefab "Item_UIGame_Mission": "TextName", "TextDes",
// "TextNum", "RedPoint"; the root is the button.
class Item_UIGame_Mission : public engine::Component {
public:
    int32_t index = -1;

    void Init(int32_t itemIndex, const MissionItemData& itemData);
    // A claimable mission is claimed, one in progress goes to its target.
    void Click();
    // The mission shown, none before the first Init.
    const MissionItemData* Data() const { return m_Data ? &*m_Data : nullptr; }
    // The mission's table category, 0 without a row.
    int32_t Category() const;
    std::string ShownName() const;

protected:
    void Awake() override;

private:
    std::optional<MissionItemData> m_Data;
};
