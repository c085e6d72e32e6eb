#pragma once

#include "engine/math/Vec3.h"

// What the world's controllers ask of the main game screen, which lives in the screen library
// above them and implements this.
class GameScreen {
public:
    virtual ~GameScreen() = default;
    // The near-NPC page follows the avatar.
    virtual void UpdateNearSV() = 0;
    // The mini-map arrow takes the avatar's turn.
    virtual void UpdateMiniMapRole(Vec3 roleAngles) = 0;
};
