/*
 * Turns a list of widget items into painter calls in list order, so later items cover earlier
 * ones. Draw wraps an item in its clip, lets DrawItem pick the method for its kind, then rotates
 * the vertices that were added. Item rectangles are used as window pixels, while sizes kept on the
 * widgets (font size, text inset, outline width, knob offset) are in canvas units and are
 * multiplied by ScaleOf first. Nothing is kept between items.
 */
#include "engine/sdl/UiRenderer.h"

#include "base/Utf8.h"
#include "engine/core/Node.h"
#include "engine/sdl/TextureRegistry.h"
#include "engine/sdl/UiPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PolygonChart.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"

#include <algorithm>

namespace engine {

namespace {

// Canvas units to window pixels for the widget's canvas.
float ScaleOf(const UiDrawItem& item) {
    // An item with no node, or with no canvas above it, gets scale 1, so its canvas units count as
    // pixels.
    const Canvas* canvas = item.node ? item.node->GetComponentInParent<Canvas>() : nullptr;
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Works per channel, alpha included: a factor of {0.4, 0.4, 0.4, 1} darkens a tint and keeps its
// transparency.
Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The size stops at 0, but the corner still moves by the full amount: a width of 10 inset by 6
// becomes 0, starting at x + 6.
Rect Inset(const Rect& rect, float by) {
    return {rect.x + by, rect.y + by, std::max(0.0f, rect.width - 2 * by),
            std::max(0.0f, rect.height - 2 * by)};
}

} // namespace

void UiRenderer::Draw(const std::vector<UiDrawItem>& items, UiPainter& painter, TextureRegistry& textures) {
    for (const UiDrawItem& item : items) {
        painter.PushClip(item.clip);
        // Counted before the item draws, so Turn moves this item's vertices and leaves those of
        // earlier items alone.
        int first = painter.VertexCount();
        DrawItem(item, painter, textures);
        if (item.rotation != 0) {
            painter.Turn(first, {item.rect.x + item.rect.width / 2, item.rect.y + item.rect.height / 2},
                         item.rotation);
        }
        painter.PopClip();
    }
}

void UiRenderer::DrawItem(const UiDrawItem& item, UiPainter& painter, TextureRegistry& textures) {
    switch (item.kind) {
    case WidgetKind::Image:
        DrawImage(item, painter, textures);
        break;
    case WidgetKind::Text:
        DrawText(item, painter);
        break;
    case WidgetKind::Toggle:
        DrawToggle(item, painter);
        break;
    case WidgetKind::Slider:
        DrawSlider(item, painter);
        break;
    case WidgetKind::InputField:
        DrawInputField(item, painter);
        break;
    case WidgetKind::Joystick:
        DrawJoystick(item, painter);
        break;
    case WidgetKind::Polygon:
        DrawPolygon(item, painter);
        break;
    }
}

void UiRenderer::DrawImage(const UiDrawItem& item, UiPainter& painter, TextureRegistry& textures) {
    const Image* image = item.As<Image>();
    const std::string& name = image->Texture().empty() ? image->Sprite() : image->Texture();
    // A name that is not found falls through to the plain rectangle below.
    if (std::optional<unsigned> texture = textures.Find(name)) {
        painter.Texture(item.rect, *texture, item.tint, image->FillAmount());
        return;
    }
    // Cut from the right: a width of 200 at a fill of 0.25 leaves 50. The clamp keeps the width
    // from going negative or past the rectangle.
    Rect filled = item.rect;
    filled.width *= std::clamp(image->FillAmount(), 0.0f, 1.0f);
    painter.FillRect(filled, item.tint);
}

void UiRenderer::DrawText(const UiDrawItem& item, UiPainter& painter) {
    const Text* text = item.As<Text>();
    float pixelSize = static_cast<float>(text->FontSize()) * ScaleOf(item);
    // A wrap width of 0 stands for no wrapping. Layout and drawing must get the same pixel size,
    // or the measured lines would not match the drawn ones.
    painter.Lines(item.rect, LayOutText(text->Runs(), pixelSize, text->Wrap() ? item.rect.width : 0.0f),
                  pixelSize, text->Alignment());
}

void UiRenderer::DrawPolygon(const UiDrawItem& item, UiPainter& painter) {
    const PolygonChart* chart = item.As<PolygonChart>();
    const size_t corners = chart->Values().size();
    // Fewer than three corners enclose no area, so not even the frame is drawn.
    if (corners < 3)
        return;
    const float scale = ScaleOf(item);
    // The frame is the same chart with every value at 1, so it has as many corners as the shape.
    // It is drawn first, and the shape's outline last, so that the fill does not cover that
    // outline.
    painter.OutlinePolygon(PolygonChart::Corners(item.rect, std::vector<float>(corners, 1.0f)),
                           chart->FrameColor(), chart->OutlineWidth() * scale);
    const std::vector<Vec2> shape = PolygonChart::Corners(item.rect, chart->Values());
    painter.FillFan(item.rect.Center(), shape, item.tint);
    painter.OutlinePolygon(shape, chart->OutlineColor(), chart->OutlineWidth() * scale);
}

void UiRenderer::DrawToggle(const UiDrawItem& item, UiPainter& painter) {
    float side = std::min(item.rect.width, item.rect.height);
    // A square of the shorter side, at the left edge and centred vertically: a 100 by 30 rectangle
    // gives a box of 30.
    Rect box{item.rect.x, item.rect.y + (item.rect.height - side) / 2, side, side};
    painter.FillRect(box, item.tint, side * 0.15f);
    if (item.As<Toggle>()->IsOn()) {
        // A quarter of the side is taken off at each edge, so the mark of a 30 pixel box is 15
        // wide.
        painter.FillRect(Inset(box, side * 0.25f), Times(item.tint, {0.2f, 0.2f, 0.2f, 1}), side * 0.1f);
    }
}

void UiRenderer::DrawSlider(const UiDrawItem& item, UiPainter& painter) {
    float value = std::clamp(item.As<Slider>()->NormalizedValue(), 0.0f, 1.0f);
    float trackHeight = item.rect.height * 0.4f;
    // The track takes 40% of the height, centred: a height of 20 gives a track of 8 with 6 above
    // and below.
    Rect track{item.rect.x, item.rect.y + (item.rect.height - trackHeight) / 2, item.rect.width, trackHeight};
    painter.FillRect(track, Times(item.tint, {0.4f, 0.4f, 0.4f, 1}), trackHeight / 2);
    painter.FillRect({track.x, track.y, track.width * value, track.height}, item.tint, trackHeight / 2);
    // A slider the player cannot move is a progress bar: no knob that looks draggable.
    if (!item.As<Slider>()->IsInteractable())
        return;
    // The knob's centre runs from edge to edge, so at 0 and 1 half of the knob lies outside the
    // rectangle.
    painter.FillCircle({item.rect.x + item.rect.width * value, item.rect.y + item.rect.height / 2},
                       item.rect.height / 2, item.tint);
}

void UiRenderer::DrawInputField(const UiDrawItem& item, UiPainter& painter) {
    const InputField* field = item.As<InputField>();
    float scale = ScaleOf(item);
    painter.FillRect(item.rect, item.tint, 4.0f * scale);
    Color textColor = field->TextColor();
    if (field->ShowsPlaceholder()) {
        textColor.a *= 0.5f;
    }
    std::string shown = field->DisplayText();
    float pixelSize = static_cast<float>(field->FontSize()) * scale;
    Rect textRect = Inset(item.rect, InputField::kTextInset * scale);
    // Text wider than the field scrolls with the caret; what lies outside is cut at the text's
    // edges, leaving room for the caret at the end.
    const float caretWidth = std::max(1.0f, 2.0f * scale);
    // Nested in the item's own clip; each path from here on must reach the PopClip at the end.
    painter.PushClip({textRect.x, item.rect.y, textRect.width + caretWidth, item.rect.height});
    const float scroll = field->TextScroll() * scale;
    if (field->IsFocused()) {
        // Selection and caret sit where the text's characters are drawn.
        auto xAt = [&](size_t characters) {
            // Counts are characters, not bytes, hence the UTF-8 prefix. With the text at x 100, a
            // scroll of 30 and a prefix 50 wide, the result is 120. A placeholder is not typed
            // text, so everything sits at its start.
            return textRect.x - scroll +
                   (field->ShowsPlaceholder()
                        ? 0.0f
                        : TextMetrics::Width(Utf8::Prefix(shown, characters), pixelSize));
        };
        float top = textRect.y + (textRect.height - pixelSize) / 2;
        if (field->HasSelection()) {
            float from = xAt(field->SelectionStart());
            painter.FillRect({from, top, xAt(field->SelectionEnd()) - from, pixelSize},
                             {0.55f, 0.7f, 1.0f, 0.6f});
        }
        // Read from the field again, because textColor may have been faded for the placeholder.
        Color caret = field->TextColor();
        painter.FillRect({xAt(field->DisplayCaret()), top, caretWidth, pixelSize}, caret);
    }
    // Moved left and widened by the same amount, so the right edge stays put: x 100, width 200 and
    // scroll 30 span 70 to 300. Drawn after the selection, so the letters lie on top of it.
    const Rect scrolled{textRect.x - scroll, textRect.y, textRect.width + scroll, textRect.height};
    painter.Lines(scrolled, LayOutText({TextRun{shown, textColor}}, pixelSize), pixelSize,
                  TextAnchor::MiddleLeft);
    painter.PopClip();
}

void UiRenderer::DrawJoystick(const UiDrawItem& item, UiPainter& painter) {
    const VirtualJoystick* joystick = item.As<VirtualJoystick>();
    float scale = ScaleOf(item);
    Vec2 centre{item.rect.x + item.rect.width / 2, item.rect.y + item.rect.height / 2};
    float radius = std::min(item.rect.width, item.rect.height) / 2;
    Color base = item.tint;
    base.a *= 0.35f;
    painter.FillCircle(centre, radius, base);
    // The knob offset points up for positive y; window pixels grow downwards.
    Vec2 knob = joystick->KnobOffset() * scale;
    // An offset of 10 up at scale 2 puts the knob 20 pixels above the centre.
    painter.FillCircle({centre.x + knob.x, centre.y - knob.y}, radius * 0.4f, item.tint);
}

} // namespace engine
