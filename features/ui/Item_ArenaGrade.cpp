/*
 * Sets a grade's picture and caption from its id; the picture is looked up first, so an unknown
 * grade returns before either child is touched.
 */
#include "features/ui/Item_ArenaGrade.h"

#include "engine/core/FindComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/ArenaGrade.h"

void Item_ArenaGrade::Init(int32_t id) {
    const std::optional<std::string> picture = ArenaGrade::GetImgName(id);
    if (!picture)
        return;
    if (auto* image = engine::FindComponent<engine::Image>(*this, "ImageGrade"))
        image->SetSprite(*picture);
    if (auto* caption = engine::FindComponent<engine::Text>(*this, "TextGrade"))
        caption->SetText(ArenaGrade::GetStrGrade(id));
}
