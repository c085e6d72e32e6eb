#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/core/NodeRef.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerHandlers.h"

#include <map>
#include <string_view>

namespace engine {

class InputField;
struct TextEdit;

// Routes the frame's pointer changes to UI handlers and the typed text and keys, in the order
// typed, to the focused input field. A press goes to the topmost raycast target under the
// pointer; a drag that starts on a different handler than the press takes the press away (no
// click). Tab and Shift+Tab move the focus among the fields of the focused one's screen (the
// canvas child it sits under); the console key's back-quote is never typed.
class EventSystem : public FrameSystem {
public:
    static EventSystem& Current();

    void BeforeUpdate() override;
    void ProcessPointer(const PointerEvent& event);

    InputField* Focused() const { return m_Focused; }
    // The topmost raycast target under the mouse, brought up to date each frame; none when the
    // mouse is over nothing (or has not moved yet).
    Node* Hovered() const { return m_Hovered.Get(); }
    // Focuses a field (or none); the field that had focus ends its edit.
    void SetFocus(InputField* field);
    // Forgets the field without ending its edit; fields call it when they stop being active.
    void Forget(const InputField* field);
    void TypeText(std::string_view utf8);
    void PressBackspace();
    // Ends the edit without submitting (what a press elsewhere does).
    void Submit();
    // A key for the focused field, as typed with the modifiers given.
    void PressKey(Key key, bool shift = false, bool control = false);
    // The next (or previous) input field of the focused one's screen, all its text selected.
    void FocusNext(bool backwards);

    // Pixels a pointer must move before a drag begins.
    float DragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float pixels) { m_DragThreshold = pixels; }

private:
    struct Pointer {
        NodeRef pressed;
        NodeRef dragged;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
    };

    void PointerDown(const PointerEvent& event);
    void PointerMove(const PointerEvent& event);
    void PointerUp(const PointerEvent& event);
    void ProcessTextEdits();
    void PressControlKey(Key key);

    std::map<int, Pointer> m_Pointers;
    NodeRef m_Hovered;
    Vec2 m_LastMouse{-1, -1};
    InputField* m_Focused = nullptr;
    float m_DragThreshold = 10;
};

} // namespace engine
