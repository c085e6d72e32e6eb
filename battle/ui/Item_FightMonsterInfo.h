#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

class FightMonsterInfo;
class Item_AbState;

namespace engine {
class Image;
class Node;
class Slider;
class Text;
} // namespace engine

// The panel of one side's monster on the field: name, level, HP, team lights and states.
class Item_FightMonsterInfo : public engine::Component {
public:
    static constexpr float kHpAnimation = 1.0f;

    void Init(FightMonsterInfo* info);
    // Forgets the entry (the picture it belonged to was replaced) and stops its HP animation.
    void Clear();
    void InitUserName(bool show, const std::string& name, int32_t score);
    void UpdateUI();
    void UpdateAbState();
    void UpdateListMonsterIcon();
    void UpdateActionHp();
    void CheckMonsterDieUI();

    engine::Node* goUserName = nullptr;
    engine::Image* imageScoreIcon = nullptr;
    engine::Text* textSceneNum = nullptr;
    engine::Text* textUserName = nullptr;
    engine::Text* textName = nullptr;
    engine::Text* textLv = nullptr;
    engine::Slider* sliderHp = nullptr;
    engine::Text* textHp = nullptr;
    engine::Slider* sliderExp = nullptr;
    std::vector<engine::Image*> listMonsterIcon;
    int32_t id_pos = 0;
    FightMonsterInfo* fmInfo = nullptr;
    float curMonsterHp = -1;
    engine::Node* tranAbState = nullptr;
    std::vector<Item_AbState*> listItemAbState;

protected:
    void Awake() override;

private:
    void ShowHp(float hp);
};
