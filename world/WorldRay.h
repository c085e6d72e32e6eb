#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <optional>

// Rays from the main camera through the screen.
struct WorldRay {
    // The direction from the main camera through the screen point (pixels from the lower left).
    static std::optional<Vec3> Through(engine::Vec2 screenPosition);
    // Where that ray first meets the terrain.
    static std::optional<Vec3> GroundUnder(engine::Vec2 screenPosition);
};
