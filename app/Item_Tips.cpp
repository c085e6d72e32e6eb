#include "app/Item_Tips.h"

#include "app/PoolManager.h"
#include "base/TextTranslation.h"
#include "base/Utf8.h"
#include "engine/anim/Tweens.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void Item_Tips::Awake() {
    m_Background = engine::FindComponent<engine::RectTransform>(*this, "ImgBg");
    m_TextTips = engine::FindComponent<engine::Text>(*this, "ImgBg/TextTips");
}

float Item_Tips::PreferredWidth(const std::string& text, int fontSize) {
    // Wide (CJK) characters, three bytes and more in UTF-8, take a full em; narrow ones a little
    // over half.
    float width = 0;
    for (char32_t code : Utf8::DecodeLenient(text))
        width += code >= 0x800 ? static_cast<float>(fontSize) : 0.55f * static_cast<float>(fontSize);
    return width;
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
    engine::Tweens::Kill(node);
    node->SetLocalPosition({0, kStartY, 0});
    engine::Tweens::LocalMove(node, {0, kStartY + kRise, 0}, kSeconds)
        ->SetEase(engine::Ease::Linear)
        .OnComplete([node] {
            if (PoolManager* pool = PoolManager::Instance()) {
                pool->putPoolObj(node, PoolType::GameUI);
            }
        });
}
