/*
 * Fills one ranking row from a zero-based place and a ranking record. Each child is looked up by
 * path and skipped if absent. The same row can be filled again for another role, so the tint and
 * medal are set both ways each time.
 */
#include "features/ui/Item_ArenaRank.h"

#include "app/GameManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/ArenaRankInfo.h"
#include "state/Common.h"

namespace {

constexpr engine::Color kOwnRow{1, 0.9019608F, 0.6F, 1};
constexpr int32_t kMedals = 3;

void SetText(const engine::Component& root, const char* path, std::string text) {
    if (auto* label = engine::FindComponent<engine::Text>(root, path))
        label->SetText(std::move(text));
}

} // namespace

void Item_ArenaRank::Init(int32_t num, const ArenaRankInfo& info) {
    // Other roles' rows get the default colour explicitly, or a reused row would keep the own-row
    // tint.
    if (auto* background = GetNode()->GetComponent<engine::Image>())
        background->SetColor(info.id_info == GameManager::Instance()->id_info ? kOwnRow : engine::Color{});
    if (auto* medal = engine::FindComponent<engine::Image>(*this, "ImageNum")) {
        // Place 0 shows "icon_rank1" and place 2 "icon_rank3"; from place 3 on the medal is hidden
        // and its sprite left alone.
        medal->GetNode()->SetActive(num < kMedals);
        if (num < kMedals)
            medal->SetSprite("icon_rank" + std::to_string(num + 1));
    }
    SetText(*this, "TextNum", std::to_string(num + 1));
    SetText(*this, "TextScore", std::to_string(info.score));
    // The icon id is a monster id; if the table lacks it, the previous picture stays.
    const MonsterInfoJsonItem* monster = JsonModule::Instance()->GetMonsterInfoJsonItemById(info.id_icon);
    if (auto* icon = engine::FindComponent<engine::Image>(*this, "ItemIcon/ImageIcon"); icon && monster)
        icon->SetSprite(monster->iconName);
    SetText(*this, "ItemIcon/Text", Common::Format("Lv {0}", {std::to_string(info.level)}));
    SetText(*this, "TextName", info.name);
}
