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

    void OnDrag(const PointerEventData& event) override;

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

private:
    void Clamp();

    std::string m_ContentPath = "Content";
    bool m_Horizontal = false;
    bool m_Vertical = true;
};

} // namespace engine
