#pragma once

#include "app/AudioModule.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>

class ItemInfo;
class MonsterInfo;

// Small writes the collection screens make over and over; a missing widget is logged by the finder
// and the write skipped.
namespace screen {

void SetText(const engine::Component& root, std::string_view path, std::string text);
void SetSprite(const engine::Component& root, std::string_view path, std::string sprite);
void SetFill(const engine::Component& root, std::string_view path, float amount);
void SetShown(const engine::Component& root, std::string_view path, bool shown);
void SetTextColor(const engine::Component& root, std::string_view path, std::string_view hex);

// The button sound, when the client has its audio (a screen shown without it stays silent).
void PlaySound(SoundType type);

// Moves the panel at the path below the screen beside the tile, on the side of the screen with
// more room.
void PlaceBeside(const engine::Component& screen, std::string_view panelPath, const engine::Node& tile);

// "{0}/{1}".
std::string Ratio(int64_t part, int64_t whole);
// A share for a bar: 0 without a whole, else part / whole held within 0..1.
float Share(int64_t part, int64_t whole);
// The species' or item's name in the current language; "" without a row.
std::string MonsterName(const MonsterInfo& monster);
std::string ItemName(const ItemInfo& item);
// The count an item shows, money items reading the current holding of that money.
std::string NumString(const ItemInfo& item);

} // namespace screen
