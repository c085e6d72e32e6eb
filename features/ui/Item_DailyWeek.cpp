/*
 * Fills a weekly gift cell: the nested gift component draws the mission, and the caption prints
 * the mission's id as its points figure.
 */
#include "features/ui/Item_DailyWeek.h"

#include "engine/core/FindComponent.h"
#include "engine/ui/Text.h"
#include "features/ui/Ctrl_DailyGiftItem.h"

#include <string>

void Item_DailyWeek::Init(const MissionItemData& itemData) {
    if (auto* gift = engine::FindComponent<Ctrl_DailyGiftItem>(*this, "Item"))
        gift->Init(itemData);
    if (auto* points = engine::FindComponent<engine::Text>(*this, "Image/Text"))
        points->SetText(std::to_string(itemData.id));
}
