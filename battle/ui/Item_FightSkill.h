/*
 * Declares a skill tile that keeps its own copy of the skill and a pointer to the screen its
 * clicks go to.
 */
#pragma once

#include "engine/core/Component.h"
#include "state/SkillInfo.h"

class UI_Fight;

namespace engine {
class Image;
class Node;
class Text;
} // namespace engine

// One of the four skill tiles of the action menu.
class Item_FightSkill : public engine::Component {
public:
    void Init(UI_Fight* ui, const SkillInfo& info);
    void ClickSkill();

    engine::Image* imageBG1 = nullptr;
    engine::Image* imageBG2 = nullptr;
    engine::Node* goContent = nullptr;
    engine::Image* imageNature = nullptr;
    engine::Text* textNature = nullptr;
    engine::Text* textName = nullptr;
    engine::Text* textPP = nullptr;
    UI_Fight* uiFight = nullptr;
    // Replaced as a whole by each Init; ClickSkill reads it later.
    SkillInfo skillInfo;

protected:
    void Awake() override;
};
