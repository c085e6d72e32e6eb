/*
 * Translates SDL events into Input calls and reports whether each was consumed. Keys go through
 * KeyOf and mouse positions through ToScreen, while event types not handled here pass on to
 * SdlGamepad. Typed text arrives by its own event, apart from the key presses, so one keystroke
 * can produce both. The desktop clipboard is joined separately, by installing a pair of callbacks
 * in Clipboard.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlGamepad.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

// Mouse events come in window units, which are scaled to drawable pixels and flipped. With a
// 1280x720 window and a 2560x1440 drawable, (100, 50) becomes (200, 1340). The lower bound of 1
// keeps a window of zero size from dividing by zero.
Vec2 ToScreen(SDL_Window* window, int x, int y) {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    float scaleX = static_cast<float>(pixelWidth) / static_cast<float>(std::max(windowWidth, 1));
    float scaleY = static_cast<float>(pixelHeight) / static_cast<float>(std::max(windowHeight, 1));
    return {static_cast<float>(x) * scaleX, static_cast<float>(pixelHeight) - static_cast<float>(y) * scaleY};
}

// SDL numbers buttons 1 left, 2 middle, 3 right; Input 0 left, 1 right, 2 middle.
int ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    // Feed takes the negative result as a button Input does not know and leaves the event
    // unconsumed.
    default:
        return -1;
    }
}

} // namespace

std::optional<Key> SdlInput::KeyOf(int scancode) {
    // The three range checks rely on Key listing its letters, digits and function keys in SDL's
    // order without gaps: scancode A + 2 becomes Key::A + 2, which is C.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + scancode - SDL_SCANCODE_A);
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + scancode - SDL_SCANCODE_1);
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + scancode - SDL_SCANCODE_F1);
    }
    switch (scancode) {
    // SDL places 0 after 9, outside the run from 1 to 9, so it is matched by itself.
    case SDL_SCANCODE_0:
        return Key::Digit0;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
        return Key::Enter;
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_DELETE:
        return Key::Delete;
    case SDL_SCANCODE_HOME:
        return Key::Home;
    case SDL_SCANCODE_END:
        return Key::End;
    case SDL_SCANCODE_GRAVE:
        return Key::BackQuote;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    default:
        return std::nullopt;
    }
}

void SdlInput::UseDesktopClipboard(bool use) {
    if (!use) {
        Clipboard::SetBackend({}, {});
        return;
    }
    Clipboard::SetBackend(
        [] {
            // SDL hands over a buffer that must be released with SDL_free, so the text is copied
            // first; a null result becomes an empty string.
            char* text = SDL_GetClipboardText();
            std::string copy = text ? text : "";
            SDL_free(text);
            return copy;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

bool SdlInput::Feed(const SDL_Event& event, SDL_Window* window) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Scancodes name the physical position of a key, so a binding stays in place whatever the
        // keyboard layout.
        std::optional<Key> key = KeyOf(event.key.keysym.scancode);
        if (!key) {
            return false;
        }
        // The release is tested first, so the repeat flag only separates a fresh press from a held
        // key.
        if (event.type == SDL_KEYUP)
            Input::ReleaseKey(*key);
        else if (event.key.repeat)
            Input::RepeatKey(*key);
        else
            Input::PressKey(*key);
        return true;
    }
    case SDL_TEXTINPUT:
        Input::AddText(event.text.text);
        return true;
    case SDL_TEXTEDITING:
        Input::SetComposition(event.edit.text);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Fingers are touches of their own (SdlGamepad); SDL's mouse copy of one would press twice.
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return false;
        int button = ButtonOf(event.button.button);
        if (button < 0) {
            return false;
        }
        Vec2 position = ToScreen(window, event.button.x, event.button.y);
        event.type == SDL_MOUSEBUTTONDOWN ? Input::PressMouse(button, position)
                                          : Input::ReleaseMouse(button, position);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        Input::MoveMouse(ToScreen(window, event.motion.x, event.motion.y));
        return true;
    default:
        return SdlGamepad::Feed(event, window);
    }
}

} // namespace engine
