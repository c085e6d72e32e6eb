#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class ItemInfo;

namespace engine {
class Component;
class Node;
class Text;
} // namespace engine

// The item rows of the battle's bag screens (the seal card chooser, the item screen): one row per
// item the screen lists, in bag order, copied from the row its prefab holds under
// "ScrollView/Viewport/Content"; the selection frame "ImageSelect" on the selected row; and the
// information panel "NodeInfo/Node" with its name, count, description and use button.
class ItemRowList {
public:
    static constexpr int32_t kMaxNum = 60;

    using Filter = std::function<bool(const ItemInfo&)>;

    // Finds the parts under the screen; `listed` picks the items shown, `usable` those whose
    // use button is shown.
    void Find(engine::Component& screen, Filter listed, Filter usable);
    // The rows again from the bag; a selection past the end goes back to the first row.
    void Fill();
    // The rows from the bag with the first one selected, as the screen opens.
    void FillFromTop();
    void Select(int32_t index);
    // The selected row's item, or none for an empty list.
    const ItemInfo* Selected() const;

    int32_t curChooseIndex = 0;
    engine::Node* tranContent = nullptr;
    engine::Node* tranSelect = nullptr;
    engine::Node* tranInfoNode = nullptr;
    engine::Text* textName = nullptr;
    engine::Text* textNum = nullptr;
    engine::Text* textContent = nullptr;
    engine::Node* buttonUse = nullptr;

private:
    std::vector<const ItemInfo*> Items() const;
    void RefreshInfo();

    Filter m_Listed;
    Filter m_Usable;
    engine::Node* m_RowTemplate = nullptr;
    std::vector<engine::Node*> m_Rows;
};
