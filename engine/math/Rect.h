/*
 * Answers containment and overlap questions on rectangles, counting on a width and height of 0 or
 * more.
 */
#pragma once

#include "engine/math/Vec2.h"

#include <algorithm>

namespace engine {

// An axis-aligned rectangle by its lower corner and size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr bool operator==(const Rect&) const = default;

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on a shared edge is in both neighbours.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr Rect Intersect(const Rect& o) const {
        float left = std::max(x, o.x);
        float bottom = std::max(y, o.y);
        float right = std::min(x + width, o.x + o.width);
        float top = std::min(y + height, o.y + o.height);
        // Rectangles apart give a size of 0, not a negative one: spans 0 to 4 and 6 to 8 give left
        // 6, right 4, width 0.
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    // Expects min below max on both axes, as swapped corners give a negative size.
    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
};

} // namespace engine
