/*
 * Presents a bag item as a reward box. Init parses the state and grade out of the item's content,
 * and SetState writes both back in the same form, so the item and the parsed fields agree. Texts
 * and rewards are computed on request from the grade and the item's config row; without a row,
 * quality and unlock time count as zero.
 */
#include "features/ArenaBoxInfo.h"

#include "config/JsonModule.h"
#include "features/ArenaGrade.h"
#include "state/Common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kStarsandId = 20111;

ItemInfo MakeItem(int32_t id, double amount) {
    ItemInfo item;
    item.Init(id, static_cast<int32_t>(std::trunc(amount)), "");
    return item;
}

// The experience as monster experience items, the most valuable kind first; what no whole item
// covers is dropped.
std::vector<ItemInfo> GetListItemInfoByMonsterExp(int32_t experience) {
    std::vector<const ItemInfoJsonItem*> kinds =
        JsonModule::Instance()->GetItemInfoJsonItemByItemType(static_cast<int32_t>(ItemType::monster_exp));
    // The split below is greedy and needs falling values; equal values keep the order in which the
    // table gave them.
    std::stable_sort(kinds.begin(), kinds.end(), [](const ItemInfoJsonItem* a, const ItemInfoJsonItem* b) {
        return a->value > b->value;
    });
    std::vector<ItemInfo> items;
    for (const ItemInfoJsonItem* kind : kinds) {
        const auto worth = static_cast<int32_t>(kind->value);
        // Also keeps a value that truncates to zero from being used as a divisor.
        if (worth <= 0 || experience < worth)
            continue;
        // With kinds worth 1000 and 100, an experience of 2350 gives 2 of the first and 3 of the
        // second, and 50 is left over.
        items.push_back(MakeItem(kind->id, experience / worth));
        experience %= worth;
    }
    return items;
}

} // namespace

void ArenaBoxInfo::Init(int32_t boxIndex, const ItemInfo& item) {
    index = boxIndex;
    itemInfo = item;
    const std::vector<int32_t> numbers = Common::StringToListInt(itemInfo.content, ',');
    if (numbers.size() < 2) {
        state = ArenaBoxState::state_lock;
        grade = 0;
        return;
    }
    state = static_cast<ArenaBoxState>(numbers[0]);
    grade = numbers[1];
}

std::string ArenaBoxInfo::GetStrTextGrade() const {
    return ArenaGrade::GetStrGrade(grade);
}

std::string ArenaBoxInfo::GetStrUnlockTime() const {
    const float minutes = itemInfo.infoJson ? itemInfo.infoJson->value : 0.0f;
    char hours[32];
    // The config value is in minutes: 90 is shown as 1.50.
    std::snprintf(hours, sizeof hours, "%.2f", minutes / 60.0);
    return Common::Format("{0}小时", {hours});
}

void ArenaBoxInfo::SetState(ArenaBoxState newState) {
    state = newState;
    itemInfo.content =
        Common::Format("{0},{1}", {std::to_string(static_cast<int32_t>(state)), std::to_string(grade)});
}

double ArenaBoxInfo::Quality() const {
    return itemInfo.infoJson ? itemInfo.infoJson->quality : 0;
}

std::vector<ItemInfo> ArenaBoxInfo::GetListReward() const {
    const double q = Quality();
    const double x = q * q * 0.5;
    // Grades count from 0, so one is added to let the lowest grade scale too. Quality 4 at grade 1
    // gives x = 8 and g = 2: 780 gold, 2900 role experience, 4500 monster experience and 34
    // Starsand.
    const double g = grade + 1;
    std::vector<ItemInfo> rewards;
    rewards.push_back(MakeItem(static_cast<int32_t>(MoneyId::gold), g * x * 30 + 300));
    rewards.push_back(MakeItem(static_cast<int32_t>(MoneyId::role_exp), g * x * 150 + 500));
    for (ItemInfo& item : GetListItemInfoByMonsterExp(static_cast<int32_t>(std::trunc(g * x * 250 + 500))))
        rewards.push_back(std::move(item));
    rewards.push_back(MakeItem(kStarsandId, g * x * 2 + 2));
    return rewards;
}
