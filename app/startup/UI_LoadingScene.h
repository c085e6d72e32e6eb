#pragma once

#include "engine/core/Component.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

// The progress screen shown while the game scene loads: a bar from 0 to 100 and its value as
// "N%".
class UI_LoadingScene : public engine::Component {
public:
    void Init();
    void SetNum(int value);
    void Hide();

    int Num() const { return m_Num; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCloseAllUI();

    engine::Slider* m_Slider = nullptr;
    engine::Text* m_TextNum = nullptr;
    int m_Num = 0;
};
