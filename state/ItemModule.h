#pragma once

#include "state/Define.h"
#include "state/FlatText.h"
#include "state/ItemInfo.h"

#include <string>
#include <vector>

// The rules of item lists. Holds no state, so it is a set of static operations on the list given.
class ItemModule {
public:
    static std::vector<ItemInfo> StringToListItemInfo(const FlatText& sList);
    static std::string ListItemInfoToString(const std::vector<ItemInfo>& list);
    static void SetListItemInfo(std::vector<ItemInfo>& list, const FlatText& sList);
    static void SetAnyItemInfo(std::vector<ItemInfo>& list, const FlatText& sList);
    static ItemInfo GetItemInfoById(const std::vector<ItemInfo>& list, int32_t id_json);
    static bool ChangeOneItem(std::vector<ItemInfo>& list, int32_t id_item, int32_t addNum,
                              const std::string& content, bool canNegative);
    // Takes up to `count` of the item from its entries, first entries first; an entry left with
    // none goes. True when anything was taken.
    static bool TakeItem(std::vector<ItemInfo>& list, int32_t id_item, int32_t count);
    static std::vector<ItemInfo> GetListItemInfoByItemType(const std::vector<ItemInfo>& list,
                                                           ItemType itemType);
    static std::vector<ItemInfo> GetListArenaBoxInfo(const std::vector<ItemInfo>& list);
};
