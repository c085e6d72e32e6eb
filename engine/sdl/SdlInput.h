#pragma once

#include "engine/input/Key.h"

#include <optional>

union SDL_Event;
struct SDL_Window;

namespace engine {

// Hands SDL's keyboard, mouse and text events to the engine's Input. Mouse positions become
// drawable pixels from the lower left corner, the way Input keeps them.
struct SdlInput {
    // True when the event was one of Input's.
    static bool Feed(const SDL_Event& event, SDL_Window* window);
    static std::optional<Key> KeyOf(int scancode);
};

} // namespace engine
