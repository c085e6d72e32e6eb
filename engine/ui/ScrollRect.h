#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Signal.h"

#include <string>

namespace engine {

// A viewport (this node's rectangle, which clips what is below it) over a content node that a
// drag moves along the enabled axes. The content stays clamped: it never leaves a gap at an edge,
// and content smaller than the viewport sits at its top (and left).
// Normalized position: x 0 = left edge shown, y 1 = top edge shown.
//
// Inertia: while a drag runs its velocity is followed frame by frame (frames of the loop only; a
// test driver's drag between frames takes no time and leaves none). Released, the content goes
// on at that velocity, which decays by the deceleration rate per second (the share left after one
// second) in unscaled time; it stops below one unit per second, along an axis that reaches an edge
// (clamped, no elastic overshoot), and when a new press lands on the view.
class ScrollRect : public Component, public DragHandler {
public:
    Signal<Vec2> onValueChanged;

    // Path of the content node below this one; "Content" unless set.
    const std::string& ContentPath() const { return m_ContentPath; }
    void SetContentPath(std::string path) { m_ContentPath = std::move(path); }
    Node* Content() const;
    bool Horizontal() const { return m_Horizontal; }
    bool Vertical() const { return m_Vertical; }
    void SetAxes(bool horizontal, bool vertical) {
        m_Horizontal = horizontal;
        m_Vertical = vertical;
    }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    // Moves the content by canvas units, then clamps.
    void ScrollBy(Vec2 canvasDelta);

    bool Inertia() const { return m_Inertia; }
    void SetInertia(bool inertia) { m_Inertia = inertia; }
    float DecelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float rate) { m_DecelerationRate = rate; }
    // Canvas units per second.
    Vec2 Velocity() const { return m_Velocity; }
    void StopMovement() { m_Velocity = {}; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void Update() override;

private:
    void Clamp();
    bool PressedThisFrame() const;
    void FollowDrag(float dt);
    void Glide(float dt);

    std::string m_ContentPath = "Content";
    bool m_Horizontal = false;
    bool m_Vertical = true;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    Vec2 m_Velocity;
    bool m_Dragging = false;
    // Canvas units dragged in the frame m_DragFrame.
    Vec2 m_FrameDrag;
    long m_DragFrame = -1;
};

} // namespace engine
