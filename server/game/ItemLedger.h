#pragma once

#include "state/ItemInfo.h"

#include <cstdint>
#include <vector>

namespace server {

class RoleStore;

// A role's money and bag, loaded for one change and written back in the caller's transaction.
// Gold (item 1), diamonds (2) and trainer experience (5) are role fields, arena coins (4) the
// arena record's; every other item lives in the bag under the stacking rules of the item table,
// in at most the role's item capacity of stacks.
class ItemLedger {
public:
    static constexpr int32_t kGoldItem = 1;
    static constexpr int32_t kDiamondItem = 2;
    static constexpr int32_t kArenaCoinItem = 4;
    static constexpr int32_t kRoleExpItem = 5;

    // Throws StorageError when the role does not exist.
    ItemLedger(RoleStore& roles, int32_t roleId);

    int32_t Gold() const { return m_Gold; }
    int32_t Diamond() const { return m_Diamond; }
    int32_t Count(int32_t itemId) const;
    // All or nothing: false (and nothing changed) when an item is unknown, an amount is not
    // positive, or the bag would overflow its capacity.
    bool Add(const std::vector<ItemInfo>& items);
    // All or nothing: false when anything is missing.
    bool Take(const std::vector<ItemInfo>& items);
    bool BagChanged() const { return m_BagChanged; }
    bool MoneyChanged() const { return m_MoneyChanged; }
    void Save();

private:
    bool Change(int32_t itemId, int64_t amount);
    int32_t* MoneyField(int32_t itemId);
    bool FitsCapacity() const;

    RoleStore& m_Roles;
    int32_t m_RoleId;
    int32_t m_Gold = 0;
    int32_t m_Diamond = 0;
    int32_t m_ArenaCoins = 0;
    int32_t m_RoleExp = 0;
    int32_t m_Capacity = 0;
    std::vector<ItemInfo> m_Bag;
    bool m_BagChanged = false;
    bool m_MoneyChanged = false;
};

} // namespace server
