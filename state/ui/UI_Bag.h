#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

class Item_UIBag;
class ItemInfo;

// The bag: one slot per place of the role's capacity holding the bag's items in order, the count
// over the capacity, and the selected item's details with its "use" action.
class UI_Bag : public engine::Component {
public:
    int curChooseIndex = 0;

    // Redraws the slots and selects the first one.
    void Init();
    void ChooseSlot(int slot);
    // Opens the screen where the selected item is used.
    void ClickUse();
    void Close();
    // The screen an item of that type is used on: "UI_Arena", "UI_Monster", "UI_ExchangeMonster", or "".
    static const char* UseScreenOf(int32_t itemType);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    const ItemInfo* ItemAt(int slot) const;

    engine::Node* m_Content = nullptr;
    engine::Node* m_Mark = nullptr;
    std::vector<Item_UIBag*> m_Slots;
};
