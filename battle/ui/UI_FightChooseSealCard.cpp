#include "battle/ui/UI_FightChooseSealCard.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "battle/ui/FightController.h"
#include "config/ItemInfoJson.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/prefab/Prefab.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/Common.h"
#include "state/ItemInfo.h"
#include "state/RoleInfo.h"

void UI_FightChooseSealCard::Awake() {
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

void UI_FightChooseSealCard::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllItemInfo, this, &UI_FightChooseSealCard::Fill);
}

void UI_FightChooseSealCard::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllItemInfo, this, &UI_FightChooseSealCard::Fill);
}

std::vector<const ItemInfo*> UI_FightChooseSealCard::SealCards() const {
    std::vector<const ItemInfo*> cards;
    for (const ItemInfo& item : GameManager::Instance()->roleInfo->listItemInfo)
        if (item.infoJson && item.infoJson->itemType == kSealCardType && item.num > 0 &&
            cards.size() < static_cast<size_t>(kMaxNum))
            cards.push_back(&item);
    return cards;
}

void UI_FightChooseSealCard::Init(int32_t enemyStand) {
    enemy_id_pos = enemyStand;
    Fill();
    Select(0);
}

// One row per seal card kind, in bag order; rows left over from a fuller bag are hidden.
void UI_FightChooseSealCard::Fill() {
    const std::vector<const ItemInfo*> cards = SealCards();
    while (m_RowTemplate && m_Rows.size() < cards.size()) {
        engine::Node* row = tranContent->AddChild(engine::Prefab::Clone(*m_RowTemplate));
        const auto index = static_cast<int32_t>(m_Rows.size());
        row->SetName("Row" + std::to_string(index));
        if (auto* button = row->GetComponent<engine::Button>())
            button->onClick.AddListener([this, index] { Select(index); });
        m_Rows.push_back(row);
    }
    const JsonModule& tables = *JsonModule::Instance();
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        m_Rows[i]->SetActive(i < cards.size());
        if (i >= cards.size())
            continue;
        if (auto* label = engine::FindComponent<engine::Text>(m_Rows[i], "Text"))
            label->SetText(tables.GetLanguageStrById(cards[i]->infoJson->idL_name) + " x " +
                           std::to_string(cards[i]->num));
    }
    if (curChooseIndex >= static_cast<int32_t>(cards.size()))
        curChooseIndex = 0;
    RefreshInfo();
}

void UI_FightChooseSealCard::Select(int32_t index) {
    curChooseIndex = index;
    RefreshInfo();
}

void UI_FightChooseSealCard::RefreshInfo() {
    const std::vector<const ItemInfo*> cards = SealCards();
    const ItemInfo* card =
        curChooseIndex < static_cast<int32_t>(cards.size()) ? cards[curChooseIndex] : nullptr;
    if (tranInfoNode)
        tranInfoNode->SetActive(card != nullptr);
    if (tranSelect && card) {
        tranSelect->SetParent(m_Rows[curChooseIndex]);
        tranSelect->SetLocalPosition({0, 0, 0});
    }
    if (!card)
        return;
    const JsonModule& tables = *JsonModule::Instance();
    if (textName)
        textName->SetText(tables.GetLanguageStrById(card->infoJson->idL_name));
    if (textNum)
        textNum->SetText(std::to_string(card->num));
    if (textContent)
        textContent->SetText(card->GetContentString());
    if (buttonUse)
        buttonUse->SetActive(true);
}

void UI_FightChooseSealCard::CkickUse() {
    const std::vector<const ItemInfo*> cards = SealCards();
    if (curChooseIndex >= static_cast<int32_t>(cards.size()))
        return;
    if (FightController* fight = FightController::Instance())
        fight->ClickChoose(static_cast<int32_t>(SpecialId::Catch),
                           Common::Format("{0}_{1}", {std::to_string(enemy_id_pos),
                                                      std::to_string(cards[curChooseIndex]->id)}));
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}

void UI_FightChooseSealCard::ClickClose() {
    if (AudioModule::Instance())
        AudioModule::Instance()->PlaySound(SoundType::Button_Close);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
