/*
 * Turns a frame's input into calls on UI components. BeforeUpdate handles pointer events first,
 * then hover, then text edits, so a press that drops the focus does so before the same frame's
 * keys are read. A finger's press opens an entry in m_Pointers that its moves update and its
 * release removes. Entries hold NodeRefs, resolved again at each event, since a node may be gone
 * by then; the focused field is a plain pointer that Forget clears.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Guarded.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTraversal.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

bool Receives(const Component& component) {
    return component.IsEnabled() && !component.IsDestroyed() && component.GetNode()->IsActiveInHierarchy();
}

template <class Handler> bool HasHandler(const Node& node) {
    for (const auto& component : node.Components())
        if (dynamic_cast<Handler*>(component.get()) && Receives(*component))
            return true;
    return false;
}

// The hit node or its nearest ancestor with a receiving handler of the kind.
template <class Handler> Node* FindHandlerNode(Node* hit) {
    // Climbing lets a press on a label reach the button around it.
    for (Node* node = hit; node; node = node->Parent())
        if (HasHandler<Handler>(*node))
            return node;
    return nullptr;
}

// The receiving, interactable input fields below the node, in the order the hierarchy lists them.
void CollectFields(Node& node, std::vector<InputField*>& fields) {
    // An inactive node hides its whole subtree from Tab.
    if (!node.IsActiveInHierarchy())
        return;
    if (auto* field = node.GetComponent<InputField>(); field && field->IsInteractable() && Receives(*field))
        fields.push_back(field);
    for (const auto& child : node.Children())
        CollectFields(*child, fields);
}

template <class Handler, class Call> void Send(Node* node, const Call& call) {
    if (!node)
        return;
    // Indexed, with the size read again each turn, because a handler may add components to the
    // node and invalidate iterators. Receives is tested right before each call, so a component
    // disabled by an earlier handler is skipped.
    for (size_t i = 0; i < node->Components().size(); ++i) {
        Component* component = node->Components()[i].get();
        if (auto* handler = dynamic_cast<Handler*>(component); handler && Receives(*component))
            RunGuarded([&] { call(*handler); },
                       [component] { return "pointer event of " + component->TypeName(); });
    }
}

} // namespace

EventSystem& EventSystem::Current() {
    return FrameLoop::Current().System<EventSystem>();
}

void EventSystem::BeforeUpdate() {
    // Hit tests depend on the rectangles, so layouts are brought up to date before the first event
    // is processed.
    if (!Input::PointerEvents().empty())
        LayoutGroup::RebuildAll();
    for (const PointerEvent& event : Input::PointerEvents())
        ProcessPointer(event);
    // Hover follows a mouse that moved, and what lies under a still one when screens change.
    if (Input::MousePosition() != m_LastMouse || !Input::PointerEvents().empty() || m_Hovered.Get()) {
        m_LastMouse = Input::MousePosition();
        Node* hovered = RaycastTopmost(m_LastMouse);
        m_Hovered = hovered ? hovered->Ref() : NodeRef{};
    }
    ProcessTextEdits();
}

void EventSystem::ProcessTextEdits() {
    bool afterConsoleKey = false;
    for (const TextEdit& edit : Input::TextEdits()) {
        // Tested for each edit, because an earlier one, such as Escape, can drop the focus; the
        // remaining edits are then discarded.
        if (!m_Focused)
            return;
        if (edit.kind == TextEdit::Kind::Key) {
            // A back-quote key followed by the texts "`" and "a" types only "a": the flag drops
            // the first text and is then cleared.
            afterConsoleKey = edit.key == Key::BackQuote;
            PressKey(edit.key, edit.shift, edit.control);
            continue;
        }
        // The back-quote opens the console; it is not typed with it.
        if (!(edit.text == "`" && (afterConsoleKey || Input::GetKey(Key::BackQuote))))
            TypeText(edit.text);
        afterConsoleKey = false;
    }
    if (m_Focused)
        m_Focused->SetComposition(Input::Composition());
}

void EventSystem::PressKey(Key key, bool shift, bool control) {
    if (!m_Focused)
        return;
    // With control held the plain keys are not looked at, so control with Left does not move the
    // caret.
    if (control) {
        PressControlKey(key);
        return;
    }
    InputField& field = *m_Focused;
    switch (key) {
    case Key::Backspace:
        field.Backspace();
        break;
    case Key::Delete:
        field.DeleteForward();
        break;
    case Key::Left:
        field.MoveCaret(-1, shift);
        break;
    case Key::Right:
        field.MoveCaret(1, shift);
        break;
    case Key::Home:
    case Key::Up:
        field.SetCaret(0, shift);
        break;
    case Key::End:
    case Key::Down:
        field.SetCaret(field.GetText().size(), shift);
        break;
    case Key::Enter:
        field.Submit();
        break;
    case Key::Tab:
        FocusNext(shift);
        break;
    case Key::Escape:
        SetFocus(nullptr);
        break;
    default:
        break;
    }
}

// The caller must have checked that a field is focused.
void EventSystem::PressControlKey(Key key) {
    InputField& field = *m_Focused;
    switch (key) {
    case Key::A:
        field.SelectAll();
        break;
    case Key::C:
        field.Copy();
        break;
    case Key::X:
        field.Cut();
        break;
    case Key::V:
        field.Paste();
        break;
    default:
        break;
    }
}

void EventSystem::FocusNext(bool backwards) {
    if (!m_Focused)
        return;
    Node* screen = m_Focused->GetNode();
    // Stops at the node directly below a canvas, or at the root, so Tab cycles through the fields
    // of that subtree only.
    while (screen->Parent() && !screen->Parent()->GetComponent<Canvas>())
        screen = screen->Parent();
    std::vector<InputField*> fields;
    CollectFields(*screen, fields);
    auto at = std::find(fields.begin(), fields.end(), m_Focused);
    if (fields.size() < 2 || at == fields.end())
        return;
    size_t index = static_cast<size_t>(at - fields.begin());
    // Wraps at both ends. Adding the size first keeps the unsigned index from going below zero:
    // with 3 fields, going back from 0 gives (0 + 2) % 3 = 2.
    size_t next = backwards ? (index + fields.size() - 1) % fields.size() : (index + 1) % fields.size();
    SetFocus(fields[next]);
    fields[next]->SelectAll();
}

void EventSystem::ProcessPointer(const PointerEvent& event) {
    switch (event.action) {
    case PointerAction::Down:
        PointerDown(event);
        break;
    case PointerAction::Move:
        PointerMove(event);
        break;
    case PointerAction::Up:
        PointerUp(event);
        break;
    }
}

void EventSystem::PointerDown(const PointerEvent& event) {
    Node* hit = RaycastTopmost(event.position);
    // A press on the focused field or its descendants keeps the focus; any other press ends the
    // edit before the press is sent on.
    if (m_Focused && !(hit && (hit == m_Focused->GetNode() || hit->IsDescendantOf(m_Focused->GetNode()))))
        SetFocus(nullptr);
    PointerEventData data{event.fingerId, event.position, event.position, {}, hit};
    Node* downNode = FindHandlerNode<PointerDownHandler>(hit);
    // A node that only handles clicks is still remembered as pressed, or its release could not
    // become a click. The drag handler is searched for separately and may be another node, such as
    // a list around a button.
    Node* pressed = downNode ? downNode : FindHandlerNode<PointerClickHandler>(hit);
    Node* dragged = FindHandlerNode<DragHandler>(hit);
    m_Pointers[event.fingerId] = {pressed ? pressed->Ref() : NodeRef{}, dragged ? dragged->Ref() : NodeRef{},
                                  event.position, event.position, false};
    Send<PointerDownHandler>(downNode, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(const PointerEvent& event) {
    auto it = m_Pointers.find(event.fingerId);
    // A move without a press has no entry; hover is dealt with in BeforeUpdate.
    if (it == m_Pointers.end())
        return;
    Pointer& pointer = it->second;
    // The delta has to be taken before lastPosition is overwritten below.
    PointerEventData data{event.fingerId, event.position, pointer.pressPosition,
                          event.position - pointer.lastPosition, nullptr};
    pointer.lastPosition = event.position;
    Node* dragged = pointer.dragged.Get();
    if (!dragged)
        return;
    if (!pointer.dragging) {
        if (Vec2::Distance(event.position, pointer.pressPosition) < m_DragThreshold)
            return;
        pointer.dragging = true;
        // The first delta reaches back to the press, so movement under the threshold is not lost:
        // with a threshold of 10, three moves of 4 in one direction begin the drag with 12.
        data.delta = event.position - pointer.pressPosition;
        Send<DragHandler>(dragged, [&](DragHandler& h) { h.OnBeginDrag(data); });
        // A drag on another node takes the press over: the pressed node gets its up event now and
        // no click on release. If one node is both, it stays pressed and can still be clicked.
        if (Node* pressed = pointer.pressed.Get(); pressed && pressed != dragged) {
            Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
            pointer.pressed = {};
        }
    }
    Send<DragHandler>(dragged, [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(const PointerEvent& event) {
    auto it = m_Pointers.find(event.fingerId);
    if (it == m_Pointers.end())
        return;
    // Copied and erased before any handler runs, so nothing a handler does to m_Pointers can
    // affect this release.
    Pointer pointer = it->second;
    m_Pointers.erase(it);
    Node* hit = RaycastTopmost(event.position);
    PointerEventData data{event.fingerId, event.position, pointer.pressPosition,
                          event.position - pointer.lastPosition, hit};
    if (Node* pressed = pointer.pressed.Get()) {
        Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        // Pressing one button and releasing over another clicks neither. The lookup follows the up
        // event, so a handler disabled by it gets no click.
        if (FindHandlerNode<PointerClickHandler>(hit) == pressed)
            Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Sent after the click, which DragSlot relies on: it ignores clicks while its dragging flag is
    // set, and OnEndDrag clears that flag.
    if (Node* dragged = pointer.dragged.Get(); dragged && pointer.dragging)
        Send<DragHandler>(dragged, [&](DragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::SetFocus(InputField* field) {
    if (field == m_Focused)
        return;
    InputField* previous = m_Focused;
    // The focus changes before EndEdit, so code that runs from there already sees the new field.
    m_Focused = field;
    if (previous)
        previous->EndEdit();
}

// Unlike SetFocus, this does not call EndEdit on the field.
void EventSystem::Forget(const InputField* field) {
    if (m_Focused == field)
        m_Focused = nullptr;
}

void EventSystem::TypeText(std::string_view utf8) {
    if (m_Focused)
        m_Focused->Insert(utf8);
}

void EventSystem::PressBackspace() {
    if (m_Focused)
        m_Focused->Backspace();
}

void EventSystem::Submit() {
    // Ends the edit by dropping the focus; the field's own Submit is not called.
    SetFocus(nullptr);
}

} // namespace engine
