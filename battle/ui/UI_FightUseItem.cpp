#include "battle/ui/UI_FightUseItem.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "battle/ui/FightController.h"
#include "battle/ui/UI_FightChooseMonster.h"
#include "config/ItemInfoJson.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/prefab/Prefab.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/ItemInfo.h"
#include "state/RoleInfo.h"

void UI_FightUseItem::Awake() {
    tranContent = engine::FindNode(*this, "ScrollView/Viewport/Content");
    tranSelect = engine::FindNode(*this, "ImageSelect");
    tranInfoNode = engine::FindNode(*this, "NodeInfo/Node");
    textName = engine::FindComponent<engine::Text>(*this, "NodeInfo/Node/TextName");
    textNum = engine::FindComponent<engine::Text>(*this, "NodeInfo/Node/TextNum");
    textContent = engine::FindComponent<engine::Text>(*this, "NodeInfo/Node/NodeContent/Text");
    buttonUse = engine::FindNode(*this, "NodeInfo/Node/ButtonUse");
    m_RowTemplate = tranContent ? tranContent->FindChild("Row") : nullptr;
    if (m_RowTemplate)
        m_RowTemplate->SetActive(false);
    engine::BindClick(*this, "NodeInfo/Node/ButtonUse", [this] { CkickUse(); });
    engine::BindClick(*this, "ButtonClose", [this] { ClickClose(); });
}

void UI_FightUseItem::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllItemInfo, this, &UI_FightUseItem::Fill);
    EventCenter::AddListener(EventListenerType::FightChooseMonster, this,
                             &UI_FightUseItem::OnFightChooseMonster);
}

void UI_FightUseItem::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllItemInfo, this, &UI_FightUseItem::Fill);
    EventCenter::RemoveListener(EventListenerType::FightChooseMonster, this,
                                &UI_FightUseItem::OnFightChooseMonster);
}

std::vector<const ItemInfo*> UI_FightUseItem::Items() const {
    std::vector<const ItemInfo*> items;
    for (const ItemInfo& item : GameManager::Instance()->roleInfo->listItemInfo)
        if (item.infoJson && item.num > 0 && items.size() < static_cast<size_t>(kMaxNum))
            items.push_back(&item);
    return items;
}

const ItemInfo* UI_FightUseItem::Selected() const {
    const std::vector<const ItemInfo*> items = Items();
    return curChooseIndex < static_cast<int32_t>(items.size()) ? items[curChooseIndex] : nullptr;
}

void UI_FightUseItem::Init() {
    Fill();
    Select(0);
}

void UI_FightUseItem::Fill() {
    const std::vector<const ItemInfo*> items = Items();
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
    if (curChooseIndex >= static_cast<int32_t>(items.size()))
        curChooseIndex = 0;
    RefreshInfo();
}

void UI_FightUseItem::Select(int32_t index) {
    curChooseIndex = index;
    RefreshInfo();
}

void UI_FightUseItem::RefreshInfo() {
    const ItemInfo* item = Selected();
    if (tranInfoNode)
        tranInfoNode->SetActive(item != nullptr);
    if (!item)
        return;
    if (tranSelect) {
        tranSelect->SetParent(m_Rows[curChooseIndex]);
        tranSelect->SetLocalPosition({0, 0, 0});
    }
    const JsonModule& tables = *JsonModule::Instance();
    if (textName)
        textName->SetText(tables.GetLanguageStrById(item->infoJson->idL_name));
    if (textNum)
        textNum->SetText(std::to_string(item->num));
    if (textContent)
        textContent->SetText(item->GetContentString());
    const auto type = static_cast<ItemType>(item->infoJson->itemType);
    if (buttonUse)
        buttonUse->SetActive(type == ItemType::monster_hp || type == ItemType::monster_revive);
}

void UI_FightUseItem::CkickUse() {
    const ItemInfo* item = Selected();
    if (!item)
        return;
    if (auto* chooser = PoolManager::Instance()->ShowUI<UI_FightChooseMonster>("UI_FightChooseMonster"))
        chooser->Init(*item);
}

void UI_FightUseItem::OnFightChooseMonster(int id_monster) {
    const ItemInfo* item = Selected();
    if (item && FightController::Instance())
        FightController::Instance()->ClickChoose(item->id, std::to_string(id_monster));
    Close();
}

void UI_FightUseItem::ClickClose() {
    if (AudioModule::Instance())
        AudioModule::Instance()->PlaySound(SoundType::Button_Close);
    Close();
}

void UI_FightUseItem::Close() {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
