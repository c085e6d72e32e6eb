/*
 * Shows a notice and runs one of two actions handed in by the caller. Init sets the text and
 * stores both actions; a click passes its own to HandleAndRun's common path in HideAndRun, which
 * returns the screen to the pool and then runs it.
 */
#include "net/ui/UI_ConnectLost.h"

#include "app/AudioModule.h"
#include "app/NoticeFit.h"
#include "app/PoolManager.h"
#include "base/TextTranslation.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Text.h"

void UI_ConnectLost::Awake() {
    m_TextContent = engine::FindComponent<engine::Text>(*this, "TextContent");
    engine::BindClick(*this, "BtnReconnect", [this] { ClickReconnect(); });
    engine::BindClick(*this, "BtnQuit", [this] { ClickQuit(); });
}

void UI_ConnectLost::Init(const std::string& text, std::function<void()> reconnect,
                          std::function<void()> quit) {
    // Without the text widget the actions are still stored, so both buttons work. The fit follows
    // SetText because it goes by the new text.
    if (m_TextContent) {
        m_TextContent->SetText(TextTranslation::Translate(text));
        FitNoticeToText(*GetNode(), "ImgBg", "TextContent", {"BtnReconnect", "BtnQuit"});
    }
    m_Reconnect = std::move(reconnect);
    m_Quit = std::move(quit);
}

const std::string& UI_ConnectLost::Text() const {
    static const std::string none;
    return m_TextContent ? m_TextContent->GetText() : none;
}

void UI_ConnectLost::ClickReconnect() {
    if (AudioModule* audio = AudioModule::Instance())
        audio->PlaySound(SoundType::Button_Click);
    HideAndRun(std::move(m_Reconnect));
}

void UI_ConnectLost::ClickQuit() {
    if (AudioModule* audio = AudioModule::Instance())
        audio->PlaySound(SoundType::Button_Close);
    HideAndRun(std::move(m_Quit));
}

void UI_ConnectLost::HideAndRun(std::function<void()> action) {
    // Cleared before the action runs, because a reconnect may fail at once and call Init again;
    // clearing later would wipe the new actions. The parameter owns its function, so it is not
    // affected.
    m_Reconnect = nullptr;
    m_Quit = nullptr;
    if (PoolManager* pool = PoolManager::Instance())
        pool->putPoolObj(GetNode(), PoolType::GameUI);
    if (action)
        action();
}
