#pragma once

#include "engine/core/Component.h"

class NpcController;

namespace engine {
class Text;
}

// A row of the near-NPC page: the NPC's name in its type's colour; a click walks there and talks.
class Item_UIGame_Near : public engine::Component {
public:
    int index = 0;
    NpcController* ctrl = nullptr;

    void Init(int index, NpcController* ctrl);
    void Click();
    void Hide();

protected:
    void Awake() override;

private:
    engine::Text* m_TextName = nullptr;
};
