/*
 * Shows the part of the role's bag that a filter accepts as clickable rows and describes the
 * chosen one in a side panel. Find must run first, since it stores the filters and the row
 * template; Fill then writes the rows and ends in RefreshInfo, which a click on a row also reaches
 * through Select. The selection is kept as a position, and the item behind it is read from the bag
 * anew each time.
 */
#include "battle/ui/ItemRowList.h"

#include "app/GameManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/prefab/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/ItemInfo.h"
#include "state/RoleInfo.h"

#include <utility>

void ItemRowList::Find(engine::Component& screen, Filter listed, Filter usable) {
    m_Listed = std::move(listed);
    m_Usable = std::move(usable);
    tranContent = engine::FindNode(screen, "ScrollView/Viewport/Content");
    tranSelect = engine::FindNode(screen, "ImageSelect");
    tranInfoNode = engine::FindNode(screen, "NodeInfo/Node");
    textName = engine::FindComponent<engine::Text>(screen, "NodeInfo/Node/TextName");
    textNum = engine::FindComponent<engine::Text>(screen, "NodeInfo/Node/TextNum");
    textContent = engine::FindComponent<engine::Text>(screen, "NodeInfo/Node/NodeContent/Text");
    buttonUse = engine::FindNode(screen, "NodeInfo/Node/ButtonUse");
    // The template is hidden and serves as the source of clones; without it Fill makes no rows.
    m_RowTemplate = tranContent ? tranContent->FindChild("Row") : nullptr;
    if (m_RowTemplate)
        m_RowTemplate->SetActive(false);
}

// Keeps bag order and at most kMaxNum entries, leaving out items without a config row or with none
// left. The pointers lead into the role's own list, so use them at once and do not store them.
std::vector<const ItemInfo*> ItemRowList::Items() const {
    std::vector<const ItemInfo*> items;
    for (const ItemInfo& item : GameManager::Instance()->roleInfo->listItemInfo)
        if (item.infoJson && item.num > 0 && m_Listed(item) && items.size() < static_cast<size_t>(kMaxNum))
            items.push_back(&item);
    return items;
}

const ItemInfo* ItemRowList::Selected() const {
    const std::vector<const ItemInfo*> items = Items();
    return curChooseIndex < static_cast<int32_t>(items.size()) ? items[curChooseIndex] : nullptr;
}

// Rows left over from a fuller bag are hidden.
void ItemRowList::Fill() {
    const std::vector<const ItemInfo*> items = Items();
    // Rows are added but not removed or reordered, so the index caught by the click handler stays
    // the row's position: with 3 rows and 5 items, Row3 and Row4 are made.
    while (m_RowTemplate && m_Rows.size() < items.size()) {
        engine::Node* row = tranContent->AddChild(engine::Prefab::Clone(*m_RowTemplate));
        const auto index = static_cast<int32_t>(m_Rows.size());
        row->SetName("Row" + std::to_string(index));
        if (auto* button = row->GetComponent<engine::Button>())
            button->onClick.AddListener([this, index] { Select(index); });
        m_Rows.push_back(row);
    }
    const JsonModule& tables = *JsonModule::Instance();
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        m_Rows[i]->SetActive(i < items.size());
        if (i >= items.size())
            continue;
        if (auto* label = engine::FindComponent<engine::Text>(m_Rows[i], "Text"))
            label->SetText(tables.GetLanguageStrById(items[i]->infoJson->idL_name) + " x " +
                           std::to_string(items[i]->num));
    }
    // With 5 items and index 4, using up one leaves 4 items, and 4 >= 4 sends the selection to 0.
    if (curChooseIndex >= static_cast<int32_t>(items.size()))
        curChooseIndex = 0;
    RefreshInfo();
}

void ItemRowList::FillFromTop() {
    curChooseIndex = 0;
    Fill();
}

void ItemRowList::Select(int32_t index) {
    curChooseIndex = index;
    RefreshInfo();
}

void ItemRowList::RefreshInfo() {
    const ItemInfo* item = Selected();
    if (tranInfoNode)
        tranInfoNode->SetActive(item != nullptr);
    if (!item)
        return;
    if (tranSelect && curChooseIndex < static_cast<int32_t>(m_Rows.size())) {
        tranSelect->SetParent(m_Rows[curChooseIndex]);
        // Set after the change of parent, so the frame sits at the new row's origin.
        tranSelect->SetLocalPosition({0, 0, 0});
    }
    if (textName)
        textName->SetText(JsonModule::Instance()->GetLanguageStrById(item->infoJson->idL_name));
    if (textNum)
        textNum->SetText(std::to_string(item->num));
    if (textContent)
        textContent->SetText(item->GetContentString());
    if (buttonUse)
        buttonUse->SetActive(m_Usable(*item));
}
