#pragma once

#include "engine/core/Component.h"

#include <vector>

class Item_NatureTips;

// The nature chart of a monster: one row per attacking nature with the multiplier it meets.
class UI_NatureTips : public engine::Component {
public:
    void Init(const std::vector<float>& listDefNature);
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Node* m_Content = nullptr;
    std::vector<Item_NatureTips*> m_Rows;
};
