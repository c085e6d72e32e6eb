#pragma once

#include "net/proto/ProtoRecords.h"
#include "server/storage/ItemStack.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

// What the save holds for one role, each part read at its first use. Every part equals what
// reading it from the save would give at that moment.
struct RoleRecords {
    struct Other {
        int32_t guide = 0;
        std::string adCounts;
        int64_t adDay = 0;
    };
    struct Daily {
        DailyData points;
        int64_t day = 0;
        int64_t week = 0;
    };

    std::optional<InfoData> info;
    // In the save's order (by monster id).
    std::optional<std::vector<MonsterData>> monsters;
    // In the save's order, each stack beside its row id.
    std::optional<std::vector<ItemStack>> items;
    std::vector<int64_t> itemRows;
    std::optional<ArenaData> arena;
    std::optional<Other> other;
    std::optional<Daily> daily;
    // By mission id.
    std::optional<std::vector<MissionItemData>> missions;
};

// The records of the roles that are logged in, kept on the game loop beside the save so that the
// reads behind every change and push need no statement. A role is held from its login to the end
// of its session; the records of a role that is not held are always read from the save.
class HeldRoles {
public:
    void Hold(int32_t roleId);
    void Release(int32_t roleId);
    // Nothing when the role is not held.
    RoleRecords* Find(int32_t roleId);
    // Forgets what was read of a held role; it is read again at its next use.
    void Forget(int32_t roleId);

private:
    std::unordered_map<int32_t, RoleRecords> m_Roles;
};

} // namespace server
