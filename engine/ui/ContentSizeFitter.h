#pragma once

#include "engine/ui/LayoutController.h"

namespace engine {

// Sizes its node's rectangle to the Text on the node, along the axes that fit: the width of the
// longest line (unwrapped), the height of the lines (wrapped in the current width when the text
// wraps and the width is not fitted).
class ContentSizeFitter : public LayoutController {
public:
    bool FitsWidth() const { return m_FitWidth; }
    bool FitsHeight() const { return m_FitHeight; }
    void SetFit(bool width, bool height) {
        m_FitWidth = width;
        m_FitHeight = height;
    }

    void Rebuild() override;

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

private:
    bool m_FitWidth = false;
    bool m_FitHeight = false;
};

} // namespace engine
