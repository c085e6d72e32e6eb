/*
 * Fills an exchange offer from a sample monster and reports its species id on click. The callback
 * is tested when the click comes, so the owner may set onChoose before or after Awake.
 */
#include "state/ui/Item_ExchangeMonster.h"

#include "engine/core/FindComponent.h"
#include "engine/ui/Button.h"
#include "state/MonsterInfo.h"
#include "state/tiles/Item_Monster.h"
#include "state/tiles/ScreenWidgets.h"

void Item_ExchangeMonster::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([this] {
            if (onChoose)
                onChoose(id_monster);
        });
}

void Item_ExchangeMonster::Init(const MonsterInfo& sample) {
    id_monster = sample.id_monster;
    if (auto* tile = engine::FindComponent<Item_Monster>(*this, "Item_Monster"))
        tile->Init(&sample);
    screen::SetText(*this, "TextName", screen::MonsterName(sample));
}
