#include "state/ui/UI_Monster.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/RectTransform.h"
#include "net/session/ClientMonsterModule.h"
#include "state/RoleInfo.h"
#include "state/ui/Item_PanelMonster.h"
#include "state/ui/Item_TopMoney.h"
#include "state/ui/Item_UIFightMonster.h"
#include "state/ui/Item_UIMonster.h"

#include <algorithm>

namespace {

const RoleInfo& Role() {
    return *GameManager::Instance()->roleInfo;
}

// The team member whose state number is the place, or none.
const MonsterInfo* TeamMemberAt(int place) {
    for (const auto& member : Role().listFightMonsterInfo) {
        if (member->monsterInfo && member->monsterInfo->num_state == place)
            return member->monsterInfo;
    }
    return nullptr;
}

} // namespace

void UI_Monster::Awake() {
    m_Slots = engine::FindNode(*this, "NodeSlots");
    m_Team = engine::FindNode(*this, "NodeTeam");
    m_Mark = engine::FindNode(*this, "ImgChoose");
    m_Panel = engine::FindComponent<Item_PanelMonster>(*this, "Item_PanelMonster");
    if (auto* money = engine::FindComponent<Item_TopMoney>(*this, "Item_TopMoney"))
        money->ShowBackground(true);
    engine::BindClick(*this, "BtnLeft", [this] { ClickLeft(); });
    engine::BindClick(*this, "BtnRight", [this] { ClickRight(); });
    engine::BindClick(*this, "BtnClose", [this] { Close(); });
    PoolManager& pool = *PoolManager::Instance();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        auto* tile = pool.GetPoolObj<Item_UIMonster>("Item_UIMonster", PoolType::GameUI, m_Slots);
        if (!tile)
            break;
        tile->onChoose = [this](int chosen) { ChooseSlot(chosen); };
        m_SlotTiles.push_back(tile);
    }
    for (int place = 0; place < kTeamPlaces; ++place) {
        auto* tile = pool.GetPoolObj<Item_UIFightMonster>("Item_UIFightMonster", PoolType::GameUI, m_Team);
        if (!tile)
            break;
        tile->onChoose = [this](int chosen) { ChooseTeamPlace(chosen); };
        tile->onSwap = [this](int from, int to) { SwapTeamPlaces(from, to); };
        m_TeamTiles[place] = tile;
    }
}

void UI_Monster::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_Monster::Redraw);
    EventCenter::AddListener(EventListenerType::UpdateAllItemInfo, this, &UI_Monster::Redraw);
    EventCenter::AddListener(EventListenerType::UpdateRoleInfo, this, &UI_Monster::Redraw);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_Monster::Close);
    if (!MonsterAt(curChooseIndex))
        curChooseIndex = 0;
    Redraw();
}

void UI_Monster::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_Monster::Redraw);
    EventCenter::RemoveListener(EventListenerType::UpdateAllItemInfo, this, &UI_Monster::Redraw);
    EventCenter::RemoveListener(EventListenerType::UpdateRoleInfo, this, &UI_Monster::Redraw);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_Monster::Close);
}

const MonsterInfo* UI_Monster::MonsterAt(int slot) const {
    const auto& list = Role().listMonsterInfo;
    if (slot < 0 || slot >= kSlotCount || slot >= static_cast<int>(list.size()))
        return nullptr;
    return list[slot].get();
}

void UI_Monster::Redraw() {
    for (size_t slot = 0; slot < m_SlotTiles.size(); ++slot)
        m_SlotTiles[slot]->Init(static_cast<int>(slot), MonsterAt(static_cast<int>(slot)));
    RedrawTeam();
    // A shorter collection lowers the selection to its last monster.
    const int count = std::min(kSlotCount, static_cast<int>(Role().listMonsterInfo.size()));
    ChooseSlot(std::clamp(curChooseIndex, 0, std::max(0, count - 1)));
}

void UI_Monster::RedrawTeam() {
    for (int place = 0; place < kTeamPlaces; ++place) {
        if (!m_TeamTiles[place])
            continue;
        m_TeamTiles[place]->Init(place, TeamMemberAt(place));
        PlaceTeamTile(place);
    }
}

void UI_Monster::PlaceTeamTile(int place) {
    const float left = -kTeamSpacing * (kTeamPlaces - 1) * 0.5f;
    if (auto* rect = m_TeamTiles[place]->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({left + kTeamSpacing * static_cast<float>(place), 0});
}

void UI_Monster::ChooseSlot(int slot) {
    const MonsterInfo* monster = MonsterAt(slot);
    if (!monster) {
        // An empty slot is not selected; only an empty collection leaves the panel blank.
        if (Role().listMonsterInfo.empty()) {
            m_Panel->SetMonster(nullptr);
            m_Mark->SetActive(false);
        }
        return;
    }
    curChooseIndex = slot;
    m_Mark->SetParent(m_SlotTiles[slot]->GetNode());
    m_Mark->SetLocalPosition({0, 0, 0});
    m_Mark->SetActive(true);
    m_Panel->SetMonster(monster);
    EventCenter::BroadCast(EventListenerType::UpdateUIMonsterChoose, slot, *monster);
}

void UI_Monster::ClickLeft() {
    if (MonsterAt(curChooseIndex - 1))
        ChooseSlot(curChooseIndex - 1);
}

void UI_Monster::ClickRight() {
    if (MonsterAt(curChooseIndex + 1))
        ChooseSlot(curChooseIndex + 1);
}

void UI_Monster::ChooseTeamPlace(int place) {
    const MonsterInfo* member = TeamMemberAt(place);
    const auto& list = Role().listMonsterInfo;
    for (size_t slot = 0; member && slot < list.size(); ++slot) {
        if (list[slot].get() == member)
            ChooseSlot(static_cast<int>(slot));
    }
}

void UI_Monster::SwapTeamPlaces(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= kTeamPlaces || to >= kTeamPlaces)
        return;
    std::swap(m_TeamTiles[from], m_TeamTiles[to]);
    m_TeamTiles[from]->place = from;
    m_TeamTiles[to]->place = to;
    PlaceTeamTile(from);
    PlaceTeamTile(to);
    ClientMonsterModule::Instance().SortFightMonsterTeam_C2S(from, to);
}

void UI_Monster::Close() {
    AudioModule::Instance()->PlaySound(SoundType::Button_Close);
    m_Mark->SetParent(GetNode());
    m_Mark->SetActive(false);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
