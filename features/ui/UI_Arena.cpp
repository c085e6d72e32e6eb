/*
 * Runs the arena screen: box slots, score and grade, ranking, the fight team and the matching
 * panel. Enabling it subscribes to events and calls Init, which builds what is missing and then
 * fills it from GameManager and ClientArenaModule. Team changes from the chooser go out as
 * requests, and the view follows through the update events; a drag swap is instead applied locally
 * first and then sent. Slots, tiles, rows and boxes taken from the pool are kept for the next
 * opening, while Hide returns the screen itself.
 */
#include "features/ui/UI_Arena.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/DragSlot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "features/ArenaInfo.h"
#include "features/ArenaRankInfo.h"
#include "features/ui/Item_ArenaBox.h"
#include "features/ui/Item_ArenaGrade.h"
#include "features/ui/Item_ArenaRank.h"
#include "features/ui/SuperScrollView.h"
#include "net/session/ClientArenaModule.h"
#include "state/FightMonsterInfo.h"
#include "state/GameMath.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_UIFightMonster.h"

#include <algorithm>

namespace {

void SetText(const engine::Component& root, const char* path, std::string text) {
    if (auto* label = engine::FindComponent<engine::Text>(root, path))
        label->SetText(std::move(text));
}

// The arena team member at the position, or none.
const MonsterInfo* ArenaMemberAt(const ArenaInfo* arena, int position) {
    if (!arena)
        return nullptr;
    for (const auto& member : arena->listFMInfo) {
        if (member->id_pos == position)
            return member->monsterInfo;
    }
    return nullptr;
}

// Compares by monster id, not by pointer; with no arena data, no monster counts as a team member.
bool InArenaTeam(const ArenaInfo* arena, int32_t id_monsterSql) {
    if (!arena)
        return false;
    return std::any_of(arena->listFMInfo.begin(), arena->listFMInfo.end(), [&](const auto& member) {
        return member->monsterInfo && member->monsterInfo->id == id_monsterSql;
    });
}

} // namespace

void UI_Arena::Awake() {
    m_BoxContent = engine::FindNode(*this, "ScrollViewBox/Viewport/Content");
    m_Grade = engine::FindComponent<Item_ArenaGrade>(*this, "NodeInfo/NodeArenaGrade");
    m_RankView = engine::FindComponent<SuperScrollView>(*this, "NodeInfo/ScrollViewRank");
    m_Matching = engine::FindNode(*this, "NodeMatching");
    m_SlotParent = engine::FindNode(*this, "NodeFightMonster/NodeItem");
    m_Chooser = engine::FindNode(*this, "NodeChooseMonster");
    m_ChooserContent = engine::FindNode(*this, "NodeChooseMonster/ScrollView/Viewport/Content");
    engine::BindClick(*this, "NodeChooseMonster/ButtonDown", [this] { ClickDown(); });
    engine::BindClick(*this, "NodeChooseMonster/ButtonClose", [this] { ClickChoseChooseMonster(); });
    // The own row is updated on every scroll of the ranking as well as when data changes.
    if (auto* scroll = m_RankView ? m_RankView->GetComponent<engine::ScrollRect>() : nullptr)
        scroll->onValueChanged.AddListener([this](engine::Vec2) { m_OwnRow.Update(); });
    engine::BindClick(*this, "ButtonFight", [this] { ClickButtonFight(); });
    engine::BindClick(*this, "NodeMatching/NodePanel/ButtonCancel", [this] { ClickButtonCancelMatch(); });
    engine::BindClick(*this, "ButtonClose", [this] { ClickClose(); });
}

void UI_Arena::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_Arena::OnMonstersChanged);
    EventCenter::AddListener(EventListenerType::UpdateArenaInfo, this, &UI_Arena::Refresh);
    EventCenter::AddListener(EventListenerType::UpdateAllItemInfo, this, &UI_Arena::UpdateArenaBoxPanel);
    EventCenter::AddListener(EventListenerType::UpdateArenaRank, this, &UI_Arena::UpdateRankPanel);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_Arena::Hide);
    // The main screen's button opens the screen by its key alone.
    Init();
}

void UI_Arena::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_Arena::OnMonstersChanged);
    EventCenter::RemoveListener(EventListenerType::UpdateArenaInfo, this, &UI_Arena::Refresh);
    EventCenter::RemoveListener(EventListenerType::UpdateAllItemInfo, this, &UI_Arena::UpdateArenaBoxPanel);
    EventCenter::RemoveListener(EventListenerType::UpdateArenaRank, this, &UI_Arena::UpdateRankPanel);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_Arena::Hide);
}

// Runs on each enable, so each step must bear repeating. The slots come before Refresh, which
// fills only slots that exist, and the own row is created before it is updated.
void UI_Arena::Init() {
    CreateTeamSlots();
    m_OwnRow.Create(m_RankView);
    Refresh();
    UpdateRankPanel();
    ShowChooser(false);
    ChangeMatching(false);
}

void UI_Arena::Update() {
    if (m_IsMatching)
        UpdateMatchingText();
}

void UI_Arena::Refresh() {
    UpdateArenaBoxPanel();
    UpdateInfoPanel();
    UpdateFightMonsterPanel();
    m_OwnRow.Update();
}

void UI_Arena::UpdateArenaBoxPanel() {
    const GameManager& game = *GameManager::Instance();
    if (!game.arenaInfo || !game.roleInfo || !m_BoxContent)
        return;
    const int32_t boxCount = game.arenaInfo->boxCount;
    // Boxes are only added, never returned here, so later updates reuse them. If the pool yields
    // none, the update stops and the next one tries again.
    while (static_cast<int32_t>(m_Boxes.size()) < boxCount) {
        auto* box = PoolManager::Instance()->GetPoolObj<Item_ArenaBox>("Item_ArenaBox", PoolType::GameUI,
                                                                       m_BoxContent);
        if (!box)
            return;
        m_Boxes.push_back(box);
    }
    if (auto* content = m_BoxContent->GetComponent<engine::RectTransform>()) {
        // Box heights alternate in the sum, 180 for one half and 220 for the other: 4 boxes give 2
        // * 180 + 2 * 220 = 800.
        const float halves = static_cast<float>(boxCount / 2);
        content->SetSizeDelta({content->SizeDelta().x, halves * 180.0F + halves * 220.0F});
    }
    const std::vector<ArenaBoxInfo> boxes = game.arenaInfo->GetListArenaBoxInfo(game.roleInfo->listItemInfo);
    // Slots without a box are initialised as empty: with 4 slots and 2 boxes, slots 2 and 3 get
    // nullopt.
    for (size_t slot = 0; slot < m_Boxes.size(); ++slot)
        m_Boxes[slot]->Init(slot < boxes.size() ? std::optional(boxes[slot]) : std::nullopt);
}

void UI_Arena::UpdateInfoPanel() {
    const ArenaInfo* arena = GameManager::Instance()->arenaInfo.get();
    if (!arena)
        return;
    if (m_Grade)
        m_Grade->Init(arena->GetArenaGradeId());
    SetText(*this, "NodeInfo/TextScore", std::to_string(arena->score));
    SetText(*this, "NodeInfo/TextScoreMax", std::to_string(arena->score_max));
}

void UI_Arena::UpdateRankPanel() {
    if (!m_RankView)
        return;
    engine::Node* content = engine::FindNode(*m_RankView, "Viewport/Content");
    // At most kRankRows nodes are made, however long the ranking is; SuperScrollView moves them
    // over the data.
    while (content && m_RankRows.size() < kRankRows) {
        engine::Node* row = PoolManager::Instance()->GetPoolObj("Item_ArenaRank", PoolType::GameUI, content);
        if (!row)
            return;
        m_RankRows.push_back(row);
    }
    const ClientArenaModule& ranking = ClientArenaModule::Instance();
    // InitCountent also scrolls to the top, so each ranking update takes the player back to the
    // first place. The callback looks the entry up again at call time and holds no pointer into
    // the list.
    m_RankView->InitCountent(
        m_RankRows, static_cast<int>(ranking.listArenaRankInfo.size()), [](engine::Node& row, int index) {
            const ArenaRankInfo* info = ClientArenaModule::Instance().GetRankInfoByIndex(index);
            auto* item = row.GetComponent<Item_ArenaRank>();
            if (info && item)
                item->Init(index, *info);
        });
    m_OwnRow.Update();
}

void UI_Arena::CreateTeamSlots() {
    for (int index = 0; index < kTeamSlots && m_SlotParent; ++index) {
        // Slots made on an earlier opening are kept, so the handlers below are attached once per
        // slot.
        if (m_Slots[index])
            continue;
        auto* slot = PoolManager::Instance()->GetPoolObj<Item_UIFightMonster>("Item_UIFightMonster",
                                                                              PoolType::GameUI, m_SlotParent);
        if (!slot)
            return;
        slot->place = index;
        slot->onSwap = [this](int from, int to) { OnTouchUpFightMonsterItem(from, to); };
        // An empty slot opens the chooser too, so the click is taken from the drag itself.
        slot->GetComponent<engine::DragSlot>()->onClick.AddListener(
            [this, slot] { OnClickFightMonsterItem(slot->place); });
        m_Slots[index] = slot;
        PlaceSlot(index);
    }
}

void UI_Arena::PlaceSlot(int index) {
    // A slide still running would go on moving the node after it is placed, so it is stopped
    // first.
    engine::Tweens::Kill(m_Slots[index]->GetNode());
    if (auto* rect = m_Slots[index]->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({kSlotSpacing * static_cast<float>(index), 0});
}

// Animated counterpart of PlaceSlot, used after a swap. It ends any earlier slide of the node, so
// two quick swaps do not pull it to different targets.
void UI_Arena::SlideSlot(int index) {
    engine::Node* node = m_Slots[index]->GetNode();
    engine::Tweens::Kill(node);
    engine::Tweens::LocalMove(node, {kSlotSpacing * static_cast<float>(index), 0, node->LocalPosition().z},
                              kSlideSeconds);
}

void UI_Arena::UpdateFightMonsterPanel() {
    const ArenaInfo* arena = GameManager::Instance()->arenaInfo.get();
    for (int index = 0; index < kTeamSlots; ++index) {
        // A position without a member passes null, which shows the slot as empty.
        if (m_Slots[index])
            m_Slots[index]->Init(index, ArenaMemberAt(arena, index));
    }
}

void UI_Arena::OnMonstersChanged() {
    UpdateFightMonsterPanel();
    // An open chooser is rebuilt for the same slot, since its candidates may have changed.
    if (m_Chooser && m_Chooser->IsActiveSelf())
        OnClickFightMonsterItem(m_ChosenSlot);
}

// Fills the chooser with the owned monsters that are not in the arena team and remembers the slot
// they are meant for. It serves both a click on a slot and a refresh while the chooser is open.
void UI_Arena::OnClickFightMonsterItem(int index) {
    const GameManager& game = *GameManager::Instance();
    if (!game.roleInfo || !m_ChooserContent)
        return;
    m_ChosenSlot = index;
    m_Candidates.clear();
    std::vector<const MonsterInfo*> monsters;
    for (const auto& monster : game.roleInfo->listMonsterInfo) {
        if (!InArenaTeam(game.arenaInfo.get(), monster->id)) {
            // Both lists grow together, so tile k shows monsters[k] and stands for
            // m_Candidates[k]. Ids are stored rather than pointers because they are used later,
            // when the monster list may have changed.
            m_Candidates.push_back(monster->id);
            monsters.push_back(monster.get());
        }
    }
    while (m_ChooserTiles.size() < monsters.size()) {
        auto* tile = PoolManager::Instance()->GetPoolObj<Item_UIFightMonster>(
            "Item_UIFightMonster", PoolType::GameUI, m_ChooserContent);
        if (!tile)
            break;
        tile->onChoose = [this](int chosen) { OnClickMonsterItem(chosen); };
        m_ChooserTiles.push_back(tile);
    }
    for (size_t k = 0; k < m_ChooserTiles.size(); ++k) {
        const bool used = k < monsters.size();
        // Tiles left over from a longer list are hidden and cleared rather than returned to the
        // pool.
        m_ChooserTiles[k]->GetNode()->SetActive(used);
        m_ChooserTiles[k]->Init(static_cast<int>(k), used ? monsters[k] : nullptr);
        // These tiles share their prefab with the team slots, but here they are only to be picked,
        // not dragged.
        m_ChooserTiles[k]->GetComponent<engine::DragSlot>()->draggable = false;
    }
    if (auto* content = m_ChooserContent->GetComponent<engine::RectTransform>()) {
        // Rounds up to whole rows: if kChooserColumns were 5, 11 monsters would give (11 + 4) / 5
        // = 3 rows and a height of 3 * 160 = 480.
        const auto rows = static_cast<float>((monsters.size() + kChooserColumns - 1) / kChooserColumns);
        content->SetSizeDelta({content->SizeDelta().x, rows * 140.0F + rows * 20.0F});
    }
    ShowChooser(true);
}

void UI_Arena::OnClickMonsterItem(int index) {
    // The index must still lie within the current candidates and a slot must have been chosen;
    // otherwise the chooser just closes.
    if (index >= 0 && index < static_cast<int>(m_Candidates.size()) && m_ChosenSlot >= 0)
        ClientArenaModule::Instance().UpOrDownArenaFightMonster_C2S(m_Candidates[index], m_ChosenSlot);
    ShowChooser(false);
}

void UI_Arena::ClickDown() {
    // Takes the monster out of the chosen slot by sending -1 in place of a monster id. Nothing is
    // sent when the slot is already empty.
    if (ArenaMemberAt(GameManager::Instance()->arenaInfo.get(), m_ChosenSlot))
        ClientArenaModule::Instance().UpOrDownArenaFightMonster_C2S(-1, m_ChosenSlot);
    ShowChooser(false);
}

void UI_Arena::ClickChoseChooseMonster() {
    ShowChooser(false);
}

void UI_Arena::ShowChooser(bool shown) {
    if (m_Chooser)
        m_Chooser->SetActive(shown);
}

// Swaps two team positions after a drag. Dropping a slot on itself or outside the team range
// changes nothing.
void UI_Arena::OnTouchUpFightMonsterItem(int index, int target) {
    ArenaInfo* arena = GameManager::Instance()->arenaInfo.get();
    if (!arena || index == target || index < 0 || target < 0 || index >= kTeamSlots || target >= kTeamSlots)
        return;
    std::swap(m_Slots[index], m_Slots[target]);
    // After the swap each tile needs its new position, which its click handler reads. Dragging
    // slot 0 onto 2 leaves the dragged tile in m_Slots[2] with place 2.
    m_Slots[index]->place = index;
    m_Slots[target]->place = target;
    SlideSlot(index);
    SlideSlot(target);
    // The local team is switched before the panel is redrawn, because UpdateFightMonsterPanel
    // looks members up by position and would otherwise paint the old order over the moved tiles.
    arena->SwitchFightMonsterPos(index, target, GameManager::Instance()->roleInfo->listMonsterInfo);
    UpdateFightMonsterPanel();
    ClientArenaModule::Instance().SortArenaFightMonsterTeam_C2S(index, target);
}

void UI_Arena::ClickButtonFight() {
    const ArenaInfo* arena = GameManager::Instance()->arenaInfo.get();
    // Without arena data or with an empty listMonster the player gets a tip and no match request
    // is sent.
    if (!arena || arena->listMonster.empty()) {
        PoolManager::Instance()->ShowUIClickTips("请设置出战队伍");
        return;
    }
    ChangeMatching(true);
    ClientArenaModule::Instance().ArenaMatch_C2S(true);
}

void UI_Arena::ClickButtonCancelMatch() {
    ChangeMatching(false);
    ClientArenaModule::Instance().ArenaMatch_C2S(false);
}

// Changes only the local view; the buttons send the matching request themselves. Each switch to on
// restarts the clock and shows the time at once instead of on the next frame.
void UI_Arena::ChangeMatching(bool on) {
    m_IsMatching = on;
    if (m_Matching)
        m_Matching->SetActive(on);
    if (on) {
        m_MatchStart = GameMath::GetNowTime();
        UpdateMatchingText();
    }
}

void UI_Arena::UpdateMatchingText() {
    // Kept at 0 if the clock steps back: a start of 100 and a present time of 98 show 0, not -2.
    const int64_t elapsed = std::max<int64_t>(0, GameMath::GetNowTime() - m_MatchStart);
    SetText(*this, "NodeMatching/NodePanel/TextTime", std::to_string(elapsed));
}

void UI_Arena::ClickClose() {
    Hide();
}

// Leaves the screen in its resting state before it goes to the pool: matching off, chooser closed,
// and slots set straight to their places in case a slide was still running.
void UI_Arena::Hide() {
    ChangeMatching(false);
    ShowChooser(false);
    for (int index = 0; index < kTeamSlots; ++index) {
        if (m_Slots[index])
            PlaceSlot(index);
    }
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
