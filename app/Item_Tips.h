#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
class RectTransform;
} // namespace engine

// One line of the queued tips: rises 250 units in 2 s from (0, 100) and goes back to the pool. When a
// text field of a shown screen lies in that path, the line starts just above the highest such field
// instead, so it never hides what the player types. Prefab: "Item_Tips" with "ImgBg" (its
// background) and "ImgBg/TextTips".
class Item_Tips : public engine::Component {
public:
    static constexpr float kRise = 250;
    static constexpr float kSeconds = 2;
    static constexpr float kStartY = 100;
    static constexpr float kBackgroundMargin = 100;
    // Canvas units kept between a field and the line that starts above it.
    static constexpr float kFieldClearance = 8;

    void Init(const std::string& text);

    // The width the label needs for the text at its font size.
    static float PreferredWidth(const std::string& text, int fontSize);

protected:
    void Awake() override;

private:
    // The local height the line starts at, clear of the canvas's text fields.
    float StartY();

    engine::Text* m_TextTips = nullptr;
    engine::RectTransform* m_Background = nullptr;
};
