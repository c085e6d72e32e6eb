#pragma once

#include "engine/math/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// Positions are screen pixels from the lower left corner, y upwards.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up };

// One pointer change in the order it happened within the frame; the UI routes these.
struct PointerEvent {
    int fingerId = 0;
    PointerAction action = PointerAction::Down;
    Vec2 position;
};

} // namespace engine
