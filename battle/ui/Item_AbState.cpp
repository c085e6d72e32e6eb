#include "battle/ui/Item_AbState.h"

#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

void Item_AbState::Awake() {
    text = engine::FindComponent<engine::Text>(*this, "Text");
}

// The engine's text has no outline: the state's colour tints the text itself.
void Item_AbState::Init(int32_t id, int32_t) {
    const AbStateInfoJsonItem* row = JsonModule::Instance()->GetAbStateInfoJsonItemById(id);
    if (!row || !text)
        return;
    text->SetText(JsonModule::Instance()->GetLanguageStrById(row->idL_name));
    if (const auto color = engine::Color::FromHex(row->color))
        text->SetColor(*color);
}
