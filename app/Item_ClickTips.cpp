/*
 * Fills a notice box with translated text, holds one callback until the button is clicked, then
 * runs it and hands the box to the GameUI pool.
 */
#include "app/Item_ClickTips.h"

#include "app/AudioModule.h"
#include "app/NoticeFit.h"
#include "app/PoolManager.h"
#include "base/TextTranslation.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Text.h"

void Item_ClickTips::Awake() {
    m_TextTips = engine::FindComponent<engine::Text>(*this, "TextTips");
    engine::BindClick(*this, "BtnClose", [this] { ClickClose(); });
}

void Item_ClickTips::Init(const std::string& text, std::function<void()> action) {
    if (m_TextTips) {
        m_TextTips->SetText(TextTranslation::Translate(text));
        FitNoticeToText(*GetNode(), "ImgBg", "TextTips", {"BtnClose"});
    }
    m_Action = std::move(action);
}

const std::string& Item_ClickTips::Text() const {
    static const std::string none;
    return m_TextTips ? m_TextTips->GetText() : none;
}

void Item_ClickTips::ClickClose() {
    if (AudioModule* audio = AudioModule::Instance()) {
        audio->PlaySound(SoundType::Button_Click);
    }
    // The action leaves the member before it runs, so an action that calls Init on this box can
    // store a new one without destroying the function in progress.
    std::function<void()> action = std::move(m_Action);
    m_Action = nullptr;
    if (action) {
        action();
    }
    if (PoolManager* pool = PoolManager::Instance()) {
        pool->putPoolObj(GetNode(), PoolType::GameUI);
    }
}
