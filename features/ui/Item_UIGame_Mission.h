#pragma once

#include "engine/core/Component.h"
#include "net/proto/ProtoRecords.h"
#include "state/Define.h"

#include <cstdint>
#include <functional>
#include <optional>

// A row of the main screen's mission list. Prefab "Item_UIGame_Mission": "TextName", "TextDes",
// "TextNum", "RedPoint"; the root is the button.
class Item_UIGame_Mission : public engine::Component {
public:
    // Where a mission's "go" leads (the world's routing by mission type, with the mission's
    // `num_finish`); installed by the composition root, nothing until then.
    using GoAction = std::function<void(MissionType type, int32_t id_go)>;
    static void SetGoAction(GoAction action);
    static void Go(MissionType type, int32_t id_go);

    int32_t index = -1;

    void Init(int32_t itemIndex, const MissionItemData& itemData);
    // A claimable mission is claimed, one in progress goes to its target.
    void Click();

protected:
    void Awake() override;

private:
    std::optional<MissionItemData> m_Data;
};
