#pragma once

#include "state/RoleInfo.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// A role in a battle: the picture's RoleInfo (name and fighting monsters, which it owns) and what the
// engine keeps beside it.
struct BattleRole {
    int32_t id_info = 0;
    int32_t side = 0;
    bool isServerControlled = false;
    std::unique_ptr<RoleInfo> info = std::make_unique<RoleInfo>();
    std::map<int32_t, int32_t> items;
    std::map<int32_t, int32_t> usedItems;
    // The choices of the phase in progress; empty until the role has sent them.
    std::vector<MonsterChooseData> choices;
    bool hasChosen = false;
    int32_t failedEscapes = 0;

    int32_t ItemCount(int32_t id_item) const {
        const auto found = items.find(id_item);
        return found == items.end() ? 0 : found->second;
    }
    void SpendItem(int32_t id_item) {
        --items[id_item];
        ++usedItems[id_item];
    }
};
