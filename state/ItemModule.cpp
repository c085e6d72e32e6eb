/*
 * Works on item lists that the caller owns, turning them to and from '|' separated text and
 * merging, spending and filtering their entries. Text goes through StringToListItemInfo, which
 * drops invalid entries, and SetListItemInfo and SetAnyItemInfo both build on it. Counts arrive in
 * two ways: SetAnyItemInfo takes new totals, while ChangeOneItem adds a signed amount under the
 * limits of the item's config row. Lists may hold several entries of one id, so it matters whether
 * an operation searches from the front or from the end.
 */
#include "state/ItemModule.h"

#include "config/JsonModule.h"
#include "state/Common.h"

#include <algorithm>

namespace {

// The last entry with the id, for merging changes into a list from its end.
std::vector<ItemInfo>::iterator FindLast(std::vector<ItemInfo>& list, int32_t id) {
    const auto found =
        std::find_if(list.rbegin(), list.rend(), [id](const ItemInfo& item) { return item.id == id; });
    // base() of a reverse iterator stands one past the element found, so a match at index 2 has
    // its base at index 3 and needs the step back.
    return found == list.rend() ? list.end() : std::prev(found.base());
}

std::vector<ItemInfo>::iterator FindFirst(std::vector<ItemInfo>& list, int32_t id) {
    return std::find_if(list.begin(), list.end(), [id](const ItemInfo& item) { return item.id == id; });
}

bool IsArenaBox(int32_t itemType) {
    // Relies on the four arena box types having consecutive values in the enum.
    return itemType >= static_cast<int32_t>(ItemType::arena_box_1) &&
           itemType <= static_cast<int32_t>(ItemType::arena_box_4);
}

} // namespace

std::vector<ItemInfo> ItemModule::StringToListItemInfo(const FlatText& sList) {
    std::vector<ItemInfo> list;
    for (const std::string& piece : Common::StringToListString(sList, '|')) {
        ItemInfo item;
        item.Init(piece);
        if (item.IsValid())
            list.push_back(std::move(item));
    }
    return list;
}

std::string ItemModule::ListItemInfoToString(const std::vector<ItemInfo>& list) {
    std::vector<std::string> pieces;
    for (const ItemInfo& item : list)
        pieces.push_back(item.ItemInfoToString());
    return Common::ListToString(pieces, '|');
}

void ItemModule::SetListItemInfo(std::vector<ItemInfo>& list, const FlatText& sList) {
    list = StringToListItemInfo(sList);
}

void ItemModule::SetAnyItemInfo(std::vector<ItemInfo>& list, const FlatText& sList) {
    for (ItemInfo& changed : StringToListItemInfo(sList)) {
        const auto entry = FindLast(list, changed.id);
        if (entry == list.end()) {
            if (changed.num > 0)
                list.push_back(std::move(changed));
        } else if (changed.num <= 0) {
            // Only the last entry with the id goes; earlier ones with the same id stay.
            list.erase(entry);
        } else {
            // The incoming number replaces the count and is not added: 5 held and 3 received
            // leaves 3.
            entry->num = changed.num;
        }
    }
}

ItemInfo ItemModule::GetItemInfoById(const std::vector<ItemInfo>& list, int32_t id_json) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [id_json](const ItemInfo& item) { return item.id == id_json; });
    if (found != list.end())
        return *found;
    ItemInfo absent;
    absent.Init(id_json, 0, "");
    // Sets the id again so that the result carries the requested one whatever Init made of it.
    absent.id = id_json;
    return absent;
}

bool ItemModule::ChangeOneItem(std::vector<ItemInfo>& list, int32_t id_item, int32_t addNum,
                               const std::string& content, bool canNegative) {
    const ItemInfoJsonItem* row = JsonModule::Instance()->GetItemInfoJsonItemById(id_item);
    if (row == nullptr)
        return false;
    // Only items whose row has stack 1 join an existing entry; for others each call appends a new
    // one.
    const auto entry = row->stack == 1 ? FindFirst(list, id_item) : list.end();
    if (entry == list.end()) {
        if (addNum < 0 && !canNegative)
            return false;
        ItemInfo added;
        added.Init(id_item, addNum, content);
        list.push_back(std::move(added));
        return true;
    }
    // Summed in 64 bits, as two large int32 counts could overflow before the limit is applied.
    const int64_t sum = static_cast<int64_t>(entry->num) + addNum;
    if (sum < 0 && !canNegative)
        return false;
    // Money may use the whole int32 range, while other items stop at kMaxCount. An entry that
    // reaches 0 stays in the list here, unlike in TakeItem.
    const bool capped = row->itemType != static_cast<int32_t>(ItemType::money);
    entry->num = static_cast<int32_t>(capped ? std::min<int64_t>(sum, ItemInfo::kMaxCount)
                                             : std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    return true;
}

bool ItemModule::TakeItem(std::vector<ItemInfo>& list, int32_t id_item, int32_t count) {
    const int32_t wanted = count;
    for (auto entry = list.begin(); entry != list.end() && count > 0;) {
        if (entry->id != id_item) {
            ++entry;
            continue;
        }
        // Taking 5 from entries of 3 and 4 removes the first and leaves 2 in the second.
        const int32_t take = std::min(count, entry->num);
        entry->num -= take;
        count -= take;
        entry = entry->num <= 0 ? list.erase(entry) : std::next(entry);
    }
    return count < wanted;
}

std::vector<ItemInfo> ItemModule::GetListItemInfoByItemType(const std::vector<ItemInfo>& list,
                                                            ItemType itemType) {
    std::vector<ItemInfo> found;
    for (const ItemInfo& item : list) {
        // Items without a config row have no known type and are passed over.
        if (item.infoJson != nullptr && item.infoJson->itemType == static_cast<int32_t>(itemType))
            found.push_back(item);
    }
    return found;
}

std::vector<ItemInfo> ItemModule::GetListArenaBoxInfo(const std::vector<ItemInfo>& list) {
    std::vector<ItemInfo> found;
    for (const ItemInfo& item : list) {
        if (item.infoJson != nullptr && IsArenaBox(item.infoJson->itemType))
            found.push_back(item);
    }
    return found;
}
