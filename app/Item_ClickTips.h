#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

// The tip box that stays until its button is clicked; closing plays the click sound, runs the
// action if there is one and hides the box. Prefab: "Item_ClickTips" with "TextTips" and "BtnClose".
class Item_ClickTips : public engine::Component {
public:
    void Init(const std::string& text, std::function<void()> action = {});
    void ClickClose();

    const std::string& Text() const;

protected:
    void Awake() override;

private:
    engine::Text* m_TextTips = nullptr;
    std::function<void()> m_Action;
};
