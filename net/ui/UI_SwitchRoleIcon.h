#pragma once

#include "engine/core/Component.h"

#include <vector>

class Item_RoleIcon;

// The role's portrait picker: one icon per monster type, unlocked when the role owns that type.
class UI_SwitchRoleIcon : public engine::Component {
public:
    std::vector<Item_RoleIcon*> listItemSc;
    int curChooseIndex = -1;

    void ChooseItem(int index);
    void ClickSwitch();
    void ClickClose();
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResizeList(size_t count);
    void ParkMark();
    void OnCloseAllUI();

    engine::Node* m_Content = nullptr;
    engine::Node* m_Mark = nullptr;
};
