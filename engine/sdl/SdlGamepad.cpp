/*
 * Turns SDL's wheel, finger and controller events into calls on Input. One controller at most is
 * open at a time, and its pointer is shared by the event handler and the stick reader; both sticks
 * are read afresh whenever it moves, arrives or leaves.
 */
#include "engine/sdl/SdlGamepad.h"

#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace engine {

namespace {

constexpr float kStickDeadZone = 0.15f;

SDL_GameController*& OpenController() {
    static SDL_GameController* controller = nullptr;
    return controller;
}

// SDL reports -32768 to 32767, so the lowest value divides to just below -1 and needs the clamp. A
// reading of 4915 falls inside the dead zone and gives 0, while 4916 passes unscaled as about
// 0.15.
float Axis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    float value = static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f;
    return std::fabs(value) < kStickDeadZone ? 0.0f : std::fmax(-1.0f, std::fmin(1.0f, value));
}

void ReadSticks() {
    SDL_GameController* controller = OpenController();
    // Without a controller both sticks are centred, so unplugging one that was held over does not
    // leave it pushed.
    if (!controller) {
        Input::SetSticks({}, {});
        return;
    }
    // SDL's y grows downwards; Input's sticks point up.
    Input::SetSticks(
        {Axis(controller, SDL_CONTROLLER_AXIS_LEFTX), -Axis(controller, SDL_CONTROLLER_AXIS_LEFTY)},
        {Axis(controller, SDL_CONTROLLER_AXIS_RIGHTX), -Axis(controller, SDL_CONTROLLER_AXIS_RIGHTY)});
}

// SDL gives finger positions as fractions of the window from the top left: y 0.25 in a drawable
// 720 high becomes 540 from the bottom.
Vec2 FingerPosition(SDL_Window* window, float x, float y) {
    int width = 1;
    int height = 1;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {x * static_cast<float>(width), (1.0f - y) * static_cast<float>(height)};
}

int FingerId(SDL_FingerID finger) {
    return 1 + static_cast<int>(finger & 0xFFFF);
}

} // namespace

bool SdlGamepad::Feed(const SDL_Event& event, SDL_Window* window) {
    static const bool started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    switch (event.type) {
    case SDL_MOUSEWHEEL:
        Input::AddMouseScroll(static_cast<float>(
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y));
        return true;
    case SDL_FINGERDOWN:
        Input::BeginTouch(FingerId(event.tfinger.fingerId),
                          FingerPosition(window, event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_FINGERMOTION:
        Input::MoveTouch(FingerId(event.tfinger.fingerId),
                         FingerPosition(window, event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_FINGERUP:
        Input::EndTouch(FingerId(event.tfinger.fingerId),
                        FingerPosition(window, event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, but in the removal event it is an instance id, hence the
        // lookup through the joystick below.
        if (started && !OpenController())
            OpenController() = SDL_GameControllerOpen(event.cdevice.which);
        ReadSticks();
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (OpenController() &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(OpenController())) == event.cdevice.which) {
            SDL_GameControllerClose(OpenController());
            OpenController() = nullptr;
        }
        ReadSticks();
        return true;
    case SDL_CONTROLLERAXISMOTION:
        ReadSticks();
        return true;
    default:
        return false;
    }
}

} // namespace engine
