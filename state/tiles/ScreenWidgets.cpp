/*
 * Helpers shared by the tiles and screens: writes to a widget found by its path below a root, the
 * placing of a panel beside a tile, and texts and shares made from game data. The writers look the
 * widget up on each call and keep no state, so they work at any time, at the price of a search per
 * write.
 */
#include "state/tiles/ScreenWidgets.h"

#include "app/GameManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"
#include "features/ArenaInfo.h"
#include "state/CommonClient.h"
#include "state/ItemInfo.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"

#include <algorithm>

namespace screen {

void SetText(const engine::Component& root, std::string_view path, std::string text) {
    if (auto* widget = engine::FindComponent<engine::Text>(root, path))
        widget->SetText(std::move(text));
}

void SetSprite(const engine::Component& root, std::string_view path, std::string sprite) {
    if (auto* widget = engine::FindComponent<engine::Image>(root, path))
        widget->SetSprite(std::move(sprite));
}

void SetFill(const engine::Component& root, std::string_view path, float amount) {
    if (auto* widget = engine::FindComponent<engine::Image>(root, path))
        widget->SetFillAmount(amount);
}

void SetShown(const engine::Component& root, std::string_view path, bool shown) {
    if (engine::Node* node = engine::FindNode(root, path))
        node->SetActive(shown);
}

void SetTextColor(const engine::Component& root, std::string_view path, std::string_view hex) {
    auto* widget = engine::FindComponent<engine::Text>(root, path);
    std::optional<engine::Color> color = engine::Color::FromHex(hex);
    // A hex text that does not parse leaves the colour unchanged, just as a missing widget does.
    if (widget && color)
        widget->SetColor(*color);
}

void PlaySound(SoundType type) {
    if (AudioModule* audio = AudioModule::Instance())
        audio->PlaySound(type);
}

void PlaceBeside(const engine::Component& screen, std::string_view panelPath, const engine::Node& tile) {
    auto* panel = engine::FindComponent<engine::RectTransform>(screen, panelPath);
    auto* whole = screen.GetComponent<engine::RectTransform>();
    const engine::Rect tileRect = engine::ScreenRectOf(tile);
    const engine::Rect screenRect = engine::ScreenRectOf(*screen.GetNode());
    // The width check also guards the division below, for a screen that has no size yet.
    if (!panel || !whole || screenRect.Size().x <= 0)
        return;
    // The rectangles come in screen pixels but the panel is placed in the screen's own units: a
    // screen 1000 units wide drawn over 2000 pixels gives 0.5.
    const float unitsPerPixel = whole->Size().x / screenRect.Size().x;
    const engine::Vec2 centre = (tileRect.Center() - screenRect.Center()) * unitsPerPixel;
    // A tile left of the centre gets the panel on its right, any other tile, an exactly centred
    // one included, on its left.
    const float side = centre.x < 0 ? 1.0f : -1.0f;
    // Half of both widths puts the edges together without overlap: a tile of 100 units and a panel
    // of 300 have their centres 200 apart, so a tile at x = -300 puts the panel at -100. This
    // takes the panel's position as that of its centre, measured from the screen's centre.
    const float offset = (tileRect.Size().x * unitsPerPixel + panel->Size().x) * 0.5f;
    panel->SetAnchoredPosition({centre.x + side * offset, centre.y});
}

std::string Ratio(int64_t part, int64_t whole) {
    return std::to_string(part) + "/" + std::to_string(whole);
}

float Share(int64_t part, int64_t whole) {
    if (whole <= 0)
        return 0;
    // 30 of 120 gives 0.25; 150 of 120 is held at 1, and a negative part at 0.
    return std::clamp(static_cast<float>(part) / static_cast<float>(whole), 0.0f, 1.0f);
}

std::string MonsterName(const MonsterInfo& monster) {
    return monster.infoJson ? JsonModule::Instance()->GetLanguageStrById(monster.infoJson->idL_name) : "";
}

std::string ItemName(const ItemInfo& item) {
    return item.infoJson ? JsonModule::Instance()->GetLanguageStrById(item.infoJson->idL_name) : "";
}

std::string NumString(const ItemInfo& item) {
    const GameManager* game = GameManager::Instance();
    const ArenaInfo* arena = game->arenaInfo.get();
    // Without an arena its score and money count as 0. The role is dereferenced unchecked, so it
    // must exist before this is called.
    return CommonClient::GetNumString(item, *game->roleInfo, arena ? arena->score : 0,
                                      arena ? arena->money : 0);
}

} // namespace screen
