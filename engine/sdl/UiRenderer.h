#pragma once

#include "engine/ui/UiDrawList.h"

#include <vector>

namespace engine {

class TextureRegistry;
class UiPainter;

// Draws the canvases' widgets, back to front, each inside its clip rectangle. An image shows its
// texture (a camera's target) or its sprite (a picture of the texture library) when there is
// one, else a plain rectangle of its tint.
class UiRenderer {
public:
    static void Draw(const std::vector<UiDrawItem>& items, UiPainter& painter, TextureRegistry& textures);

private:
    static void DrawItem(const UiDrawItem& item, UiPainter& painter, TextureRegistry& textures);
    static void DrawImage(const UiDrawItem& item, UiPainter& painter, TextureRegistry& textures);
    static void DrawText(const UiDrawItem& item, UiPainter& painter);
    static void DrawToggle(const UiDrawItem& item, UiPainter& painter);
    static void DrawSlider(const UiDrawItem& item, UiPainter& painter);
    static void DrawInputField(const UiDrawItem& item, UiPainter& painter);
    static void DrawJoystick(const UiDrawItem& item, UiPainter& painter);
    static void DrawPolygon(const UiDrawItem& item, UiPainter& painter);
};

} // namespace engine
