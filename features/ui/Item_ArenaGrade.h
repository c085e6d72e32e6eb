#pragma once

#include "engine/core/Component.h"

#include <cstdint>

// A grade's picture and caption. Prefab "Item_ArenaGrade": "ImageGrade", "TextGrade".
class Item_ArenaGrade : public engine::Component {
public:
    // A grade the table lacks is logged and leaves the item as it was.
    void Init(int32_t id);
};
