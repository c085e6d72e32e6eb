/*
 * Holds a copy of the role's whole bag together with the bag positions of its boxes, so callers
 * number boxes among themselves, from 0. State and grade are read from and written to the item's
 * content text. Changes stay in this copy until the caller stores Bag().
 */
#include "server/game/ArenaBoxes.h"

#include "config/JsonModule.h"
#include "state/Define.h"

#include <cmath>
#include <string>

namespace server {

namespace {

bool IsBoxKind(int32_t itemId) {
    const ItemInfoJsonItem* row = JsonModule::Instance()->GetItemInfoJsonItemById(itemId);
    return row && row->itemType >= static_cast<int32_t>(ItemType::arena_box_1) &&
           row->itemType <= static_cast<int32_t>(ItemType::arena_box_4);
}

// "1,3" gives state 1 and grade 3; content without a comma or without numbers reads as a locked
// box of grade 0.
std::pair<int32_t, int32_t> ParseContent(const std::string& content) {
    size_t comma = content.find(',');
    if (comma == std::string::npos)
        return {ArenaBoxes::kLocked, 0};
    try {
        return {std::stoi(content.substr(0, comma)), std::stoi(content.substr(comma + 1))};
    } catch (const std::exception&) {
        return {ArenaBoxes::kLocked, 0};
    }
}

// Monster experience as experience items, largest first.
void AddExpItems(std::vector<ItemInfo>& rewards, int64_t experience) {
    // Each size takes as many as fit and leaves the rest to the next: with worths 100 and 10, 250
    // becomes 2 and 5. A rest below the smallest worth is dropped.
    for (int32_t id : {20004, 20003, 20002, 20001}) {
        const ItemInfoJsonItem* row = JsonModule::Instance()->GetItemInfoJsonItemById(id);
        int64_t worth = row ? static_cast<int64_t>(row->value) : 0;
        if (worth <= 0 || experience < worth)
            continue;
        ItemInfo item;
        item.Init(id, static_cast<int32_t>(experience / worth), "");
        rewards.push_back(item);
        experience %= worth;
    }
}

} // namespace

ArenaBoxes::ArenaBoxes(std::vector<ItemStack> bag) : m_Bag(std::move(bag)) {
    Index();
}

void ArenaBoxes::Index() {
    m_BoxAt.clear();
    for (size_t i = 0; i < m_Bag.size(); ++i) {
        if (IsBoxKind(m_Bag[i].id))
            m_BoxAt.push_back(i);
    }
}

std::optional<std::pair<int32_t, int32_t>> ArenaBoxes::StateOf(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_BoxAt.size())
        return std::nullopt;
    return ParseContent(Box(index).content);
}

std::optional<int32_t> ArenaBoxes::Unlocking() const {
    for (size_t i = 0; i < m_BoxAt.size(); ++i) {
        if (StateOf(static_cast<int32_t>(i))->first == kUnlocking)
            return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

// The index must be valid, as it is not checked here. The grade is carried over.
void ArenaBoxes::SetState(int32_t index, int32_t state) {
    ItemStack& box = m_Bag[m_BoxAt[static_cast<size_t>(index)]];
    box.content = std::to_string(state) + "," + std::to_string(ParseContent(box.content).second);
}

void ArenaBoxes::Remove(int32_t index) {
    m_Bag.erase(m_Bag.begin() + static_cast<std::ptrdiff_t>(m_BoxAt[static_cast<size_t>(index)]));
    // Erasing shifts the later bag positions, so they are collected again; later boxes move down
    // by one number.
    Index();
}

std::vector<ItemInfo> ArenaBoxes::Rewards(int32_t index) const {
    const ItemInfoJsonItem* row = JsonModule::Instance()->GetItemInfoJsonItemById(Box(index).id);
    double quality = row ? row->quality : 0;
    // Quality 2 gives x = 2, and grade 1 gives g = 2: 420 of item 1, 1100 of item 5, 10 of item
    // 20111 and 1500 experience.
    double x = quality * quality * 0.5;
    double g = StateOf(index)->second + 1;
    std::vector<ItemInfo> rewards;
    for (auto [id, amount] :
         {std::pair{1, g * x * 30 + 300}, {5, g * x * 150 + 500}, {20111, g * x * 2 + 2}}) {
        ItemInfo item;
        item.Init(id, static_cast<int32_t>(std::trunc(amount)), "");
        rewards.push_back(item);
    }
    AddExpItems(rewards, static_cast<int64_t>(std::trunc(g * x * 250 + 500)));
    return rewards;
}

} // namespace server
