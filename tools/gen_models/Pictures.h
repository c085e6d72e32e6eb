#pragma once

#include "tools/gen_models/Picture.h"

#include <map>
#include <string>
#include <vector>

// A sprite the tool draws, and the sprite package (image/NAME) it goes into.
struct NamedPicture {
    std::string package;
    std::string name;
    Picture picture;
};

// What an item's icon is drawn from: its icon name, its quality (the tier colour) and, for a
// species' fragment, that species' icon.
struct ItemLook {
    std::string icon;
    int quality = 0;
    const Picture* species = nullptr;
};

// The item icons, the quality frames, the star, team-mark and state-light pictures of the
// monster tiles, and the arena's grade badges (one per grade picture name, in grade order) and
// rank medals; size pixels square.
std::vector<NamedPicture> DrawSprites(const std::vector<ItemLook>& items,
                                      const std::vector<std::string>& grades, int size);
