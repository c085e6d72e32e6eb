/*
 * Turns a nature id and a damage multiplier into a coloured badge, a name and a short figure.
 * MultiplierText picks the wording and colour without touching the row, and Init applies them. An
 * id with no table row still shows its multiplier, with a blank name and a grey badge.
 */
#include "state/ui/Item_NatureTips.h"

#include "config/JsonModule.h"
#include "state/Common.h"
#include "state/tiles/ScreenWidgets.h"

#include "engine/core/FindComponent.h"
#include "engine/ui/Image.h"

Item_NatureTips::Multiplier Item_NatureTips::MultiplierText(float multiplier) {
    if (multiplier > 1)
        return {Common::FloatToString(multiplier), "#FF3232FF"};
    if (multiplier == 1)
        return {"", "#FFFFFFFF"};
    if (multiplier <= 0)
        return {"X", "#969696FF"};
    // Only values between 0 and 1 get here, so the division is defined; the cast drops the
    // fraction, so 0.25 gives "1/4" and 0.3 gives "1/3".
    return {Common::Format("1/{0}", {std::to_string(static_cast<int32_t>(1 / multiplier))}), "#3232FFFF"};
}

void Item_NatureTips::Init(int32_t id_nature, float multiplier) {
    const NatureInfoJsonItem* row = JsonModule::Instance()->GetNatureInfoJsonItemById(id_nature);
    screen::SetText(*this, "TextName", row ? JsonModule::Instance()->GetLanguageStrById(row->idL_name) : "");
    if (auto* badge = engine::FindComponent<engine::Image>(*this, "ImgColor"))
        if (std::optional<engine::Color> colour = engine::Color::FromHex(row ? row->color : "#808080"))
            badge->SetColor(*colour);
    const Multiplier shown = MultiplierText(multiplier);
    screen::SetText(*this, "TextNum", shown.text);
    screen::SetTextColor(*this, "TextNum", shown.color);
}
