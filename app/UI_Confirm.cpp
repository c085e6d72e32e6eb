/*
 * Shows a question with two buttons and holds the one action that the sure button runs. Init sets
 * text and action for a showing; either button drops the action and returns the node to the pool.
 */
#include "app/UI_Confirm.h"

#include "app/AudioModule.h"
#include "app/NoticeFit.h"
#include "app/PoolManager.h"
#include "base/TextTranslation.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Text.h"

void UI_Confirm::Awake() {
    m_TextContent = engine::FindComponent<engine::Text>(*this, "TextContent");
    engine::BindClick(*this, "BtnSure", [this] { ClickSure(); });
    engine::BindClick(*this, "BtnCancel", [this] { ClickCancel(); });
}

void UI_Confirm::Init(const std::string& text, std::function<void()> action) {
    if (m_TextContent) {
        m_TextContent->SetText(TextTranslation::Translate(text));
        FitNoticeToText(*GetNode(), "ImgBg", "TextContent", {"BtnSure", "BtnCancel"});
    }
    m_Action = std::move(action);
}

const std::string& UI_Confirm::Text() const {
    // The function returns a reference, so the empty fallback has to outlive the call.
    static const std::string none;
    return m_TextContent ? m_TextContent->GetText() : none;
}

void UI_Confirm::ClickSure() {
    // Taken out of the member before it runs, so a second click during the action finds nothing to
    // run. A moved-from std::function is unspecified, hence the explicit nullptr.
    std::function<void()> action = std::move(m_Action);
    m_Action = nullptr;
    if (action) {
        action();
    }
    Hide();
}

void UI_Confirm::ClickCancel() {
    if (AudioModule* audio = AudioModule::Instance()) {
        audio->PlaySound(SoundType::Button_Close);
    }
    m_Action = nullptr;
    Hide();
}

void UI_Confirm::Hide() {
    if (PoolManager* pool = PoolManager::Instance()) {
        pool->putPoolObj(GetNode(), PoolType::GameUI);
    }
}
