#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

class ItemInfo;

namespace engine {
class Node;
class Text;
} // namespace engine

// The seal card chooser of the catch button: the role's seal cards, the selected one's name, count
// and description, and the button that throws it at the enemy on the given stand. Its rows are
// copies of the row the prefab holds; the bag's own tiles belong to the bag screens.
class UI_FightChooseSealCard : public engine::Component {
public:
    static constexpr int32_t kSealCardType = 100;
    static constexpr int32_t kMaxNum = 60;

    void Init(int32_t enemyStand);
    void Select(int32_t index);
    void CkickUse();
    void ClickClose();

    engine::Node* tranContent = nullptr;
    engine::Node* tranSelect = nullptr;
    int32_t curChooseIndex = 0;
    engine::Node* tranInfoNode = nullptr;
    engine::Text* textName = nullptr;
    engine::Text* textNum = nullptr;
    engine::Text* textContent = nullptr;
    engine::Node* buttonUse = nullptr;
    int32_t enemy_id_pos = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill();
    void RefreshInfo();
    std::vector<const ItemInfo*> SealCards() const;

    engine::Node* m_RowTemplate = nullptr;
    std::vector<engine::Node*> m_Rows;
};
