#include "app/UI_Confirm.h"

#include "app/AudioModule.h"
#include "app/PoolManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

void OnClick(engine::Node* node, std::function<void()> handler) {
    if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr) {
        button->onClick.AddListener(std::move(handler));
    }
}

} // namespace

void UI_Confirm::Awake() {
    engine::Node* label = Find("TextContent");
    m_TextContent = label ? label->GetComponent<engine::Text>() : nullptr;
    OnClick(Find("BtnSure"), [this] { ClickSure(); });
    OnClick(Find("BtnCancel"), [this] { ClickCancel(); });
}

void UI_Confirm::Init(const std::string& text, std::function<void()> action) {
    if (m_TextContent) {
        m_TextContent->SetText(text);
    }
    m_Action = std::move(action);
}

const std::string& UI_Confirm::Text() const {
    static const std::string none;
    return m_TextContent ? m_TextContent->GetText() : none;
}

void UI_Confirm::ClickSure() {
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
