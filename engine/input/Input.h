#pragma once

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One step of typing, in the order the player made them: a piece of text, or a key pressed
// (or repeated while held) with the modifiers held at that moment.
struct TextEdit {
    enum class Kind { Text, Key };
    Kind kind = Kind::Text;
    std::string text;
    Key key = Key::Count;
    bool shift = false;
    bool control = false;
};

// What the player did this frame. Backends (or tests) feed it between frames; game code reads it
// during the frame; the frame loop ends the frame (down/up flags clear, ended touches go).
// The left mouse button is also a touch, with finger id kMouseFingerId.
class Input {
public:
    static constexpr int kMouseFingerId = 0;

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    static Vec2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Wheel steps this frame, positive away from the player.
    static float MouseScrollDelta();
    // A game controller's sticks, each axis in [-1, 1] with y up; zero without a controller.
    static Vec2 LeftStick();
    static Vec2 RightStick();

    // Zero on a desktop.
    static Vec3 Acceleration();
    // Text typed this frame, UTF-8.
    static const std::string& TypedText();
    // Every text piece and key press of this frame in order; a key pressed five times counts five.
    static const std::vector<TextEdit>& TextEdits();
    // The text an input method is composing, not yet typed; empty when none.
    static const std::string& Composition();
    static const std::vector<PointerEvent>& PointerEvents();

    static void PressKey(Key key);
    // The platform's repeat of a held key: one more edit, no new press.
    static void RepeatKey(Key key);
    static void ReleaseKey(Key key);
    static void BeginTouch(int fingerId, Vec2 position);
    static void MoveTouch(int fingerId, Vec2 position);
    static void EndTouch(int fingerId, Vec2 position);
    static void PressMouse(int button, Vec2 position);
    static void ReleaseMouse(int button, Vec2 position);
    static void MoveMouse(Vec2 position);
    static void AddText(std::string_view utf8);
    static void SetComposition(std::string_view utf8);
    static void SetAcceleration(Vec3 acceleration);
    static void AddMouseScroll(float steps);
    static void SetSticks(Vec2 left, Vec2 right);

    static void EndFrame();
    static void Reset();
};

} // namespace engine
