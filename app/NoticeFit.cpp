/*
 * Lays out a notice box from the measured height of its wrapped text, with vertical positions
 * counted from the box's centre; if the box or label is not found, nothing changes.
 */
#include "app/NoticeFit.h"

#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr float kPadding = 30;
constexpr float kButtonRow = 64;
constexpr float kMinHeight = 320;

} // namespace

void FitNoticeToText(engine::Node& notice, const char* background, const char* text,
                     std::initializer_list<const char*> buttons) {
    auto* box = engine::FindComponent<engine::RectTransform>(&notice, background);
    auto* label = engine::FindComponent<engine::Text>(&notice, text);
    auto* labelRect = engine::FindComponent<engine::RectTransform>(&notice, text);
    if (!box || !label || !labelRect)
        return;
    label->SetWrap(true);
    const float width = labelRect->SizeDelta().x;
    // Empty text still takes the height of one line.
    const float lines = std::max(label->PreferredSize(width).y, static_cast<float>(label->FontSize()));
    // The three paddings lie above the text, between text and buttons, and below the buttons. Text
    // 300 high gives height 454, top 197 and buttonsTop -133, which leaves the label exactly 300.
    const float height = std::max(kMinHeight, lines + kButtonRow + 3 * kPadding);
    box->SetSizeDelta({box->SizeDelta().x, height});
    const float top = height / 2 - kPadding;
    const float buttonsTop = -height / 2 + kPadding + kButtonRow;
    labelRect->SetSizeDelta({width, top - buttonsTop - kPadding});
    labelRect->SetAnchoredPosition({0, (top + buttonsTop + kPadding) / 2});
    for (const char* path : buttons)
        if (auto* button = engine::FindComponent<engine::RectTransform>(&notice, path))
            button->SetAnchoredPosition({button->AnchoredPosition().x, buttonsTop - kButtonRow / 2});
}
