#pragma once

#include "engine/core/Component.h"

#include <cstdint>

struct ButtonInfoJsonItem;
class UI_Dialog;

namespace engine {
class Text;
}

// An action button of a dialog page: close, heal, or bind the transmit point.
class Item_Button : public engine::Component {
public:
    int32_t id = 0;
    const ButtonInfoJsonItem* json = nullptr;
    UI_Dialog* ui = nullptr;

    void Init(UI_Dialog* ui, int32_t id);
    void Click();
    void Hide();

protected:
    void Awake() override;

private:
    engine::Text* m_Text = nullptr;
};
