#pragma once

#include "engine/input/Key.h"

#include <optional>

union SDL_Event;
struct SDL_Window;

namespace engine {

// Hands SDL's keyboard (with its key repeats), mouse, text and input-method composition events to
// the engine's Input. Mouse positions become
// drawable pixels from the lower left corner, the way Input keeps them.
struct SdlInput {
    // True when the event was one of Input's.
    static bool Feed(const SDL_Event& event, SDL_Window* window);
    static std::optional<Key> KeyOf(int scancode);
    // Copy and paste through the desktop's clipboard while the window is open.
    static void UseDesktopClipboard(bool use);
};

} // namespace engine
