/*
 * Collects the player's input into one process-wide state that the getters read. Feeding methods
 * set held state, mark changes for the frame and append to ordered event lists; EndFrame then
 * drops what belonged to the frame and keeps what lasts, such as held keys and live touches. The
 * left mouse button passes through the touch methods, so code that reads touches or pointer events
 * sees it as well. EndFrame has to run after the frame's readers, or they miss the presses.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr int kKeyCount = static_cast<int>(Key::Count);
constexpr int kMouseButtons = 3;

struct State {
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    std::array<bool, kMouseButtons> mouseHeld{};
    std::array<bool, kMouseButtons> mouseDown{};
    std::array<bool, kMouseButtons> mouseUp{};
    Vec2 mouse;
    Vec3 acceleration;
    float scroll = 0;
    Vec2 leftStick;
    Vec2 rightStick;
    std::vector<Touch> touches;
    std::vector<PointerEvent> pointerEvents;
    std::string text;
    std::vector<TextEdit> edits;
    std::string composition;
};

State& TheState() {
    static State state;
    return state;
}

// Keeps odd values inside the arrays: Key::Count, for one, lands on the last key.
int Index(Key key) {
    return std::clamp(static_cast<int>(key), 0, kKeyCount - 1);
}
bool ValidButton(int button) {
    return button >= 0 && button < kMouseButtons;
}

// Skips ended touches, which stay listed until EndFrame, so a finger can lift and land again
// within one frame. Use the pointer before the list next changes, as growth or removal can
// invalidate it.
Touch* FindTouch(int fingerId) {
    auto& touches = TheState().touches;
    auto it = std::find_if(touches.begin(), touches.end(), [fingerId](const Touch& t) {
        return t.fingerId == fingerId && t.phase != TouchPhase::Ended;
    });
    return it == touches.end() ? nullptr : &*it;
}

} // namespace

bool Input::GetKey(Key key) {
    return TheState().held[Index(key)];
}
bool Input::GetKeyDown(Key key) {
    return TheState().down[Index(key)];
}
bool Input::GetKeyUp(Key key) {
    return TheState().up[Index(key)];
}

int Input::TouchCount() {
    return static_cast<int>(TheState().touches.size());
}
Touch Input::GetTouch(int index) {
    auto& touches = TheState().touches;
    return index >= 0 && index < TouchCount() ? touches[index] : Touch{};
}
const std::vector<Touch>& Input::Touches() {
    return TheState().touches;
}

Vec2 Input::MousePosition() {
    return TheState().mouse;
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && TheState().mouseHeld[button];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && TheState().mouseDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && TheState().mouseUp[button];
}

Vec3 Input::Acceleration() {
    return TheState().acceleration;
}
const std::string& Input::TypedText() {
    return TheState().text;
}
const std::vector<PointerEvent>& Input::PointerEvents() {
    return TheState().pointerEvents;
}

const std::vector<TextEdit>& Input::TextEdits() {
    return TheState().edits;
}

const std::string& Input::Composition() {
    return TheState().composition;
}

namespace {

void AddKeyEdit(Key key) {
    TextEdit edit;
    edit.kind = TextEdit::Kind::Key;
    edit.key = key;
    // PressKey marks the key held before this runs, so a press of Shift itself is recorded with
    // shift true.
    edit.shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    edit.control = Input::GetKey(Key::LeftControl) || Input::GetKey(Key::RightControl);
    TheState().edits.push_back(std::move(edit));
}

} // namespace

void Input::PressKey(Key key) {
    State& state = TheState();
    // A second press of a held key is dropped, so it adds neither a down flag nor an edit.
    if (state.held[Index(key)])
        return;
    state.down[Index(key)] = true;
    state.held[Index(key)] = true;
    AddKeyEdit(key);
}

void Input::RepeatKey(Key key) {
    if (!GetKey(key))
        PressKey(key);
    else
        AddKeyEdit(key);
}

// The down flag is left alone, so a key tapped within one frame reads as both down and up, though
// no longer held.
void Input::ReleaseKey(Key key) {
    State& state = TheState();
    if (state.held[Index(key)])
        state.up[Index(key)] = true;
    state.held[Index(key)] = false;
}

void Input::BeginTouch(int fingerId, Vec2 position) {
    // Closes a live touch with the same id first, so its Up comes before the new Down and
    // FindTouch has one live match at most.
    if (FindTouch(fingerId))
        EndTouch(fingerId, position);
    TheState().touches.push_back({fingerId, position, {}, TouchPhase::Began});
    TheState().pointerEvents.push_back({fingerId, PointerAction::Down, position});
}

void Input::MoveTouch(int fingerId, Vec2 position) {
    Touch* touch = FindTouch(fingerId);
    if (!touch || touch->position == position)
        return;
    // Adds up over the frame: moves from x 0 to 3 to 5 give a delta of 5 and two Move events.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // Began outlasts moves in the same frame, so a touch that lands and moves at once still shows
    // as new.
    if (touch->phase != TouchPhase::Began)
        touch->phase = TouchPhase::Moved;
    TheState().pointerEvents.push_back({fingerId, PointerAction::Move, position});
}

void Input::EndTouch(int fingerId, Vec2 position) {
    Touch* touch = FindTouch(fingerId);
    if (!touch)
        return;
    // The last stretch counts in the delta, but only an Up event is sent, with the final position.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    touch->phase = TouchPhase::Ended;
    TheState().pointerEvents.push_back({fingerId, PointerAction::Up, position});
}

void Input::PressMouse(int button, Vec2 position) {
    if (!ValidButton(button))
        return;
    State& state = TheState();
    state.mouse = position;
    if (!state.mouseHeld[button])
        state.mouseDown[button] = true;
    state.mouseHeld[button] = true;
    if (button == 0)
        BeginTouch(kMouseFingerId, position);
}

void Input::ReleaseMouse(int button, Vec2 position) {
    if (!ValidButton(button))
        return;
    State& state = TheState();
    state.mouse = position;
    if (state.mouseHeld[button])
        state.mouseUp[button] = true;
    state.mouseHeld[button] = false;
    if (button == 0)
        EndTouch(kMouseFingerId, position);
}

void Input::MoveMouse(Vec2 position) {
    TheState().mouse = position;
    // Without the left button held, a move changes the mouse position only.
    if (TheState().mouseHeld[0])
        MoveTouch(kMouseFingerId, position);
}

void Input::AddText(std::string_view utf8) {
    State& state = TheState();
    state.text += utf8;
    state.edits.push_back({TextEdit::Kind::Text, std::string(utf8)});
    // The typed text takes the place of what was being composed.
    state.composition.clear();
}

void Input::SetComposition(std::string_view utf8) {
    TheState().composition = std::string(utf8);
}
void Input::SetAcceleration(Vec3 acceleration) {
    TheState().acceleration = acceleration;
}

float Input::MouseScrollDelta() {
    return TheState().scroll;
}

Vec2 Input::LeftStick() {
    return TheState().leftStick;
}

Vec2 Input::RightStick() {
    return TheState().rightStick;
}

void Input::AddMouseScroll(float steps) {
    TheState().scroll += steps;
}

void Input::SetSticks(Vec2 left, Vec2 right) {
    TheState().leftStick = left;
    TheState().rightStick = right;
}

// Held keys and buttons, sticks, positions, acceleration and composition carry over to the next
// frame.
void Input::EndFrame() {
    State& state = TheState();
    state.down.fill(false);
    state.up.fill(false);
    state.mouseDown.fill(false);
    state.mouseUp.fill(false);
    // Must come before the loop, which would turn ended touches into Stationary ones that stay in
    // the list.
    std::erase_if(state.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    state.pointerEvents.clear();
    state.text.clear();
    state.scroll = 0;
    state.edits.clear();
}

void Input::Reset() {
    TheState() = State{};
}

} // namespace engine
