#pragma once

union SDL_Event;
struct SDL_Window;

namespace engine {

// Wheel, fingers and game controllers, beside the keys and mouse of SdlInput: the wheel becomes
// Input's scroll, each finger a touch (numbered from 1, the mouse being touch 0), and the first
// controller's sticks Input's sticks.
struct SdlGamepad {
    // True when the event was one of these.
    static bool Feed(const SDL_Event& event, SDL_Window* window);
};

} // namespace engine
