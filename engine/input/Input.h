#pragma once

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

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
    static const std::vector<PointerEvent>& PointerEvents();

    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    static void BeginTouch(int fingerId, Vec2 position);
    static void MoveTouch(int fingerId, Vec2 position);
    static void EndTouch(int fingerId, Vec2 position);
    static void PressMouse(int button, Vec2 position);
    static void ReleaseMouse(int button, Vec2 position);
    static void MoveMouse(Vec2 position);
    static void AddText(std::string_view utf8);
    static void SetAcceleration(Vec3 acceleration);
    static void AddMouseScroll(float steps);
    static void SetSticks(Vec2 left, Vec2 right);

    static void EndFrame();
    static void Reset();
};

} // namespace engine
