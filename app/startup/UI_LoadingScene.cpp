/*
 * Shows loading progress on a slider and as a percentage, both set from one number by SetNum.
 * Awake finds the two widgets, and each use tolerates a missing one. While enabled, the screen
 * also hides itself when CloseAllUI is sent.
 */
#include "app/startup/UI_LoadingScene.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

void UI_LoadingScene::Awake() {
    m_Slider = engine::FindComponent<engine::Slider>(*this, "Slider");
    m_TextNum = engine::FindComponent<engine::Text>(*this, "TextNum");
}

void UI_LoadingScene::OnEnable() {
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_LoadingScene::OnCloseAllUI);
}

void UI_LoadingScene::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_LoadingScene::OnCloseAllUI);
}

void UI_LoadingScene::Init() {
    if (m_Slider) {
        // With this range a percentage is the slider value as it stands: 50 fills half.
        m_Slider->SetRange(0, 100);
        m_Slider->SetValueWithoutNotify(0);
    }
    SetNum(0);
}

void UI_LoadingScene::SetNum(int value) {
    m_Num = value;
    if (m_Slider)
        m_Slider->SetValueWithoutNotify(static_cast<float>(value));
    if (m_TextNum)
        m_TextNum->SetText(std::to_string(value) + "%");
}

void UI_LoadingScene::Hide() {
    // Hiding gives the node back to the pool; without a pool manager it does nothing.
    if (PoolManager::Instance())
        PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}

void UI_LoadingScene::OnCloseAllUI() {
    Hide();
}
