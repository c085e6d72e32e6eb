#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

class ItemInfo;

namespace engine {
class Node;
class Text;
} // namespace engine

// The item screen of the bag button: the role's items, the selected one's name, count and
// description; an HP item is given through the monster chooser. Its rows are copies of the row its
// prefab holds.
class UI_FightUseItem : public engine::Component {
public:
    static constexpr int32_t kMaxNum = 60;

    void Init();
    void Select(int32_t index);
    void CkickUse();
    void ClickClose();
    void OnFightChooseMonster(int id_monster);

    engine::Node* tranContent = nullptr;
    engine::Node* tranSelect = nullptr;
    int32_t curChooseIndex = 0;
    engine::Node* tranInfoNode = nullptr;
    engine::Text* textName = nullptr;
    engine::Text* textNum = nullptr;
    engine::Text* textContent = nullptr;
    engine::Node* buttonUse = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill();
    void RefreshInfo();
    const ItemInfo* Selected() const;
    std::vector<const ItemInfo*> Items() const;
    void Close();

    engine::Node* m_RowTemplate = nullptr;
    std::vector<engine::Node*> m_Rows;
};
