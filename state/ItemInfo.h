#pragma once

#include "state/FlatText.h"

#include <cstdint>
#include <string>

struct ItemInfoJsonItem;

// A stack of one item kind. Its text form is "id_num", or "id_num_content" when content is set.
class ItemInfo {
public:
    static constexpr int32_t kMaxCount = 999999;

    int32_t id = 0;
    int32_t num = 0;
    std::string content;
    const ItemInfoJsonItem* infoJson = nullptr;

    // A missing item row turns the item invalid (id -1).
    void Init(int32_t id_json, int32_t count, const std::string& contentText);
    void Init(const FlatText& sItemInfo);

    bool IsValid() const { return id != -1; }
    bool IsMoney() const;
    std::string GetContentString() const;
    std::string ItemInfoToString() const;
};
