#pragma once

#include "server/storage/RoleStore.h"
#include "state/ItemInfo.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace server {

// The role's reward boxes: the bag items of the arena box kinds, in bag order, each with its
// content "state,grade" (locked 0, unlocking 1, unlocked 2).
class ArenaBoxes {
public:
    static constexpr int32_t kLocked = 0;
    static constexpr int32_t kUnlocking = 1;
    static constexpr int32_t kUnlocked = 2;

    explicit ArenaBoxes(std::vector<ItemStack> bag);

    size_t Count() const { return m_BoxAt.size(); }
    // State and grade of box `index`; nothing for an index past the boxes.
    std::optional<std::pair<int32_t, int32_t>> StateOf(int32_t index) const;
    std::optional<int32_t> Unlocking() const;
    const ItemStack& Box(int32_t index) const { return m_Bag[m_BoxAt[static_cast<size_t>(index)]]; }
    void SetState(int32_t index, int32_t state);
    void Remove(int32_t index);
    const std::vector<ItemStack>& Bag() const { return m_Bag; }
    // What box `index` gives at its grade and its kind's quality.
    std::vector<ItemInfo> Rewards(int32_t index) const;

private:
    void Index();

    std::vector<ItemStack> m_Bag;
    std::vector<size_t> m_BoxAt;
};

} // namespace server
