/*
 * Keeps a role's money and bag in memory so that gains and costs can be tried before anything is
 * stored. The constructor loads both, Add and Take apply a list entirely or not at all through
 * Change, and Save writes back the parts marked as changed. Save passes whole values, not
 * differences, so money or items must not be changed elsewhere between construction and Save.
 */
#include "server/game/ItemLedger.h"

#include "server/storage/RoleStore.h"
#include "server/storage/StorageError.h"
#include "state/ItemModule.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace server {

ItemLedger::ItemLedger(RoleStore& roles, int32_t roleId) : m_Roles(roles), m_RoleId(roleId) {
    std::optional<InfoData> info = roles.LoadInfo(roleId);
    if (!info)
        throw StorageError("no role " + std::to_string(roleId));
    m_Gold = info->gold;
    m_Diamond = info->diamond;
    m_Capacity = info->count_item;
    m_RoleExp = info->exp;
    if (std::optional<ArenaData> arena = roles.LoadArena(roleId))
        m_ArenaCoins = arena->money;
    for (const ItemStack& stack : roles.LoadItemStacks(roleId)) {
        ItemInfo item;
        item.Init(stack.id, stack.num, stack.content);
        m_Bag.push_back(std::move(item));
    }
}

// Ids with a money field never touch the bag; null tells the caller to look among the stacks.
int32_t* ItemLedger::MoneyField(int32_t itemId) {
    switch (itemId) {
    case kGoldItem:
        return &m_Gold;
    case kDiamondItem:
        return &m_Diamond;
    case kArenaCoinItem:
        return &m_ArenaCoins;
    case kRoleExpItem:
        return &m_RoleExp;
    default:
        return nullptr;
    }
}

int32_t ItemLedger::Count(int32_t itemId) const {
    if (const int32_t* money = const_cast<ItemLedger*>(this)->MoneyField(itemId))
        return *money;
    int64_t total = 0;
    for (const ItemInfo& item : m_Bag) {
        if (item.id == itemId)
            total += item.num;
    }
    // Summed in 64 bits and clamped, so many stacks cannot wrap to a negative count.
    return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

bool ItemLedger::Add(const std::vector<ItemInfo>& items) {
    // This tuple holds references, so assigning the saved copy to it restores every member at
    // once, change flags included.
    auto before = std::tie(m_Gold, m_Diamond, m_ArenaCoins, m_RoleExp, m_Bag, m_BagChanged, m_MoneyChanged);
    auto saved = std::tuple(m_Gold, m_Diamond, m_ArenaCoins, m_RoleExp, m_Bag, m_BagChanged, m_MoneyChanged);
    for (const ItemInfo& item : items) {
        if (item.num <= 0 || !Change(item.id, item.num)) {
            before = std::move(saved);
            return false;
        }
    }
    // Tested once after the whole list. Take has no such test, so an overfull bag can still be
    // spent from.
    if (!FitsCapacity()) {
        before = std::move(saved);
        return false;
    }
    return true;
}

bool ItemLedger::Take(const std::vector<ItemInfo>& items) {
    auto before = std::tie(m_Gold, m_Diamond, m_ArenaCoins, m_RoleExp, m_Bag, m_BagChanged, m_MoneyChanged);
    auto saved = std::tuple(m_Gold, m_Diamond, m_ArenaCoins, m_RoleExp, m_Bag, m_BagChanged, m_MoneyChanged);
    for (const ItemInfo& item : items) {
        // Entries are charged in turn: with 10 held, a list asking for 6 twice finds 4 left at the
        // second and undoes the first.
        if (item.num <= 0 || Count(item.id) < item.num || !Change(item.id, -static_cast<int64_t>(item.num))) {
            before = std::move(saved);
            return false;
        }
    }
    return true;
}

bool ItemLedger::Change(int32_t itemId, int64_t amount) {
    if (int32_t* field = MoneyField(itemId)) {
        int32_t& money = *field;
        int64_t sum = money + amount;
        if (sum < 0 || sum > std::numeric_limits<int32_t>::max())
            return false;
        money = static_cast<int32_t>(sum);
        m_MoneyChanged = true;
        return true;
    }
    if (amount > 0) {
        // A stack holds at most the rules' cap; more would be lost, so it is refused.
        if (Count(itemId) + amount > ItemInfo::kMaxCount)
            return false;
        if (!ItemModule::ChangeOneItem(m_Bag, itemId, static_cast<int32_t>(amount), "", false))
            return false;
    } else {
        // Spend from the stacks in bag order; emptied stacks leave the bag.
        int64_t owed = -amount;
        // Owing 7 with stacks of 5 and 8 empties the first and leaves 6 in the second.
        for (ItemInfo& item : m_Bag) {
            if (item.id != itemId || owed == 0)
                continue;
            int64_t spent = std::min<int64_t>(owed, item.num);
            item.num -= static_cast<int32_t>(spent);
            owed -= spent;
        }
        std::erase_if(m_Bag, [](const ItemInfo& item) { return item.num <= 0; });
        // The stacks are already reduced here, so the caller has to restore them.
        if (owed > 0)
            return false;
    }
    m_BagChanged = true;
    return true;
}

bool ItemLedger::FitsCapacity() const {
    return static_cast<int64_t>(m_Bag.size()) <= m_Capacity;
}

void ItemLedger::Save() {
    if (m_MoneyChanged)
        m_Roles.SetMoney(m_RoleId, m_Gold, m_Diamond, m_RoleExp, m_ArenaCoins);
    if (m_BagChanged) {
        std::vector<ItemStack> stacks;
        for (const ItemInfo& item : m_Bag)
            stacks.push_back({item.id, item.num, item.content});
        m_Roles.ReplaceItems(m_RoleId, stacks);
    }
}

} // namespace server
