/*
 * Shows a line of text that floats upward and goes to the pool when its tween completes. Init
 * translates the text, sizes the background from an estimated width, asks StartY for a height
 * clear of the input fields and then starts the move. The width must be set before StartY runs,
 * because StartY measures the background's actual screen rectangle.
 */
#include "app/Item_Tips.h"

#include "app/PoolManager.h"
#include "base/TextTranslation.h"
#include "base/Utf8.h"
#include "engine/anim/Tweens.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"

#include <algorithm>
#include <vector>

void Item_Tips::Awake() {
    m_Background = engine::FindComponent<engine::RectTransform>(*this, "ImgBg");
    m_TextTips = engine::FindComponent<engine::Text>(*this, "ImgBg/TextTips");
}

float Item_Tips::PreferredWidth(const std::string& text, int fontSize) {
    // Wide (CJK) characters, three bytes and more in UTF-8, take a full em; narrow ones a little
    // over half.
    float width = 0;
    // At font size 20, "Lv" followed by one CJK character counts 11 + 11 + 20 = 42.
    for (char32_t code : Utf8::DecodeLenient(text))
        width += code >= 0x800 ? static_cast<float>(fontSize) : 0.55f * static_cast<float>(fontSize);
    return width;
}

namespace {

void CollectFieldRects(const engine::Node& node, std::vector<engine::Rect>& rects) {
    // Returning here skips the whole subtree, so fields of hidden screens do not lift the line.
    if (!node.IsActiveInHierarchy())
        return;
    if (node.GetComponent<engine::InputField>())
        rects.push_back(engine::ScreenRectOf(node));
    for (const auto& child : node.Children())
        CollectFieldRects(*child, rects);
}

// Strict comparisons: ranges that only touch at an edge do not overlap.
bool Overlap(float fromA, float toA, float fromB, float toB) {
    return fromA < toB && fromB < toA;
}

} // namespace

float Item_Tips::StartY() {
    engine::Node* node = GetNode();
    const engine::Canvas* canvas = node->GetComponentInParent<engine::Canvas>();
    if (!canvas || !m_Background)
        return kStartY;
    std::vector<engine::Rect> fields;
    CollectFieldRects(*canvas->GetNode(), fields);
    const float scale = canvas->ScaleFactor();
    float startY = kStartY;
    // Lifting the line above one field may bring another into its path; the fields are few.
    for (size_t pass = 0; pass <= fields.size(); ++pass) {
        // The node is really moved, since the rectangle is measured from its place on screen; Init
        // sets the final position afterwards.
        node->SetLocalPosition({0, startY, 0});
        const engine::Rect line = engine::ScreenRectOf(*m_Background->GetNode());
        // Rectangles are in screen units, the constants in canvas units, hence the scale. With
        // scale 2, a line bottom at 300 and a field top at 400, the lift is 400 + 16 - 300 = 116,
        // which raises startY by 58.
        const float pathTop = line.y + line.height + kRise * scale;
        float lift = 0;
        for (const engine::Rect& field : fields)
            if (Overlap(field.x, field.x + field.width, line.x, line.x + line.width) &&
                Overlap(field.y, field.y + field.height, line.y, pathTop))
                lift = std::max(lift, field.y + field.height + kFieldClearance * scale - line.y);
        // The line only moves up, so a field it has cleared cannot block it again; one pass per
        // field plus a last check is enough.
        if (lift <= 0)
            break;
        startY += lift / scale;
    }
    return startY;
}

void Item_Tips::Init(const std::string& source) {
    const std::string text = TextTranslation::Translate(source);
    if (m_TextTips) {
        m_TextTips->SetText(text);
    }
    if (m_Background && m_TextTips) {
        m_Background->SetSizeDelta(
            {PreferredWidth(text, m_TextTips->FontSize()) + kBackgroundMargin, m_Background->SizeDelta().y});
    }
    engine::Node* node = GetNode();
    // An earlier move of this node is dropped first, so two moves never drive its position
    // together.
    engine::Tweens::Kill(node);
    const float startY = StartY();
    node->SetLocalPosition({0, startY, 0});
    engine::Tweens::LocalMove(node, {0, startY + kRise, 0}, kSeconds)
        ->SetEase(engine::Ease::Linear)
        .OnComplete([node] {
            if (PoolManager* pool = PoolManager::Instance()) {
                pool->putPoolObj(node, PoolType::GameUI);
            }
        });
}
