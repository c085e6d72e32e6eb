/*
 * Draws the role's monsters as a grid of slots, the team as a row of tiles and the selected
 * monster in a panel. The role's data is the one source: each update event runs Redraw, which
 * resizes the grid, refills the team tiles and ends in ChooseSlot, the common path for clicks,
 * arrows and team places too. The selection is an index into the collection, and a single mark
 * node travels between the grid's cells to show it. Awake has to find the widgets and set the
 * grid's callbacks before OnEnable draws.
 */
#include "state/ui/UI_Monster.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledGrid.h"
#include "net/session/ClientMonsterModule.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_TopMoney.h"
#include "state/tiles/Item_UIFightMonster.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/ui/Item_PanelMonster.h"
#include "state/ui/Item_UIMonster.h"
#include "state/ui/UI_MonsterInfo.h"

#include <algorithm>

namespace {

const RoleInfo& Role() {
    return *GameManager::Instance()->roleInfo;
}

// The team member whose state number is the place, or none.
const MonsterInfo* TeamMemberAt(int place) {
    // Entries without a monster are skipped, and the first match wins if two share a number.
    for (const auto& member : Role().listFightMonsterInfo) {
        if (member->monsterInfo && member->monsterInfo->num_state == place)
            return member->monsterInfo;
    }
    return nullptr;
}

} // namespace

void UI_Monster::Awake() {
    m_Grid = engine::FindComponent<engine::RecycledGrid>(*this, "ScrollSlots");
    m_Team = engine::FindNode(*this, "NodeTeam");
    m_Mark = engine::FindNode(*this, "ImgChoose");
    m_Panel = engine::FindComponent<Item_PanelMonster>(*this, "Item_PanelMonster");
    if (auto* money = engine::FindComponent<Item_TopMoney>(*this, "Item_TopMoney"))
        money->ShowBackground(true);
    engine::BindClick(*this, "BtnLeft", [this] { ClickLeft(); });
    engine::BindClick(*this, "BtnRight", [this] { ClickRight(); });
    engine::BindClick(*this, "BtnInfo", [this] { ClickInfo(); });
    engine::BindClick(*this, "BtnClose", [this] { Close(); });
    PoolManager& pool = *PoolManager::Instance();
    m_Grid->SetCellFactory([this](engine::Node& content) -> engine::Node* {
        auto* tile =
            PoolManager::Instance()->GetPoolObj<Item_UIMonster>("Item_UIMonster", PoolType::GameUI, &content);
        if (!tile)
            return nullptr;
        tile->onChoose = [this](int chosen) { ChooseSlot(chosen); };
        return tile->GetNode();
    });
    m_Grid->SetCellBinder([this](engine::Node& cell, int slot) { BindSlot(cell, slot); });
    for (int place = 0; place < kTeamPlaces; ++place) {
        auto* tile = pool.GetPoolObj<Item_UIFightMonster>("Item_UIFightMonster", PoolType::GameUI, m_Team);
        // The remaining places stay null when the pool gives no tile, which is why the loops over
        // m_TeamTiles test each entry.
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
    // Reopening on a slot that no longer has a monster starts again at the first one, whereas
    // Redraw would fall back to the last.
    if (!MonsterAt(curChooseIndex))
        curChooseIndex = 0;
    // Puts the tiles exactly on their places, ending a slide that was cut short when the screen
    // closed. Redraw leaves positions alone, so this has to happen here.
    for (int place = 0; place < kTeamPlaces; ++place) {
        if (m_TeamTiles[place])
            PlaceTeamTile(place);
    }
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
    if (slot < 0 || slot >= static_cast<int>(list.size()))
        return nullptr;
    return list[slot].get();
}

int UI_Monster::SlotCount() {
    // 12 monsters still give 30 slots, the rest drawn empty; 45 monsters give 45.
    return std::max(kSlotCount, static_cast<int>(Role().listMonsterInfo.size()));
}

// Cells are reused while scrolling, and the mark is a child of its cell. If the cell that carried
// it for slot 3 is bound to slot 21, the mark must be parked or it would frame the wrong monster;
// when slot 3 is bound again, the first branch brings it back.
void UI_Monster::BindSlot(engine::Node& cell, int slot) {
    cell.GetComponent<Item_UIMonster>()->Init(slot, MonsterAt(slot));
    if (slot == curChooseIndex && MonsterAt(slot))
        PlaceMark(&cell);
    else if (m_Mark->Parent() == &cell)
        PlaceMark(nullptr);
}

void UI_Monster::PlaceMark(engine::Node* cell) {
    m_Mark->SetParent(cell ? cell : GetNode());
    // Behind the tile, a frame around it that covers none of its texts.
    m_Mark->SetAsFirstSibling();
    // The mark may have kept an offset from its former parent, so it is centred anew after each
    // move.
    m_Mark->SetLocalPosition({0, 0, 0});
    m_Mark->SetActive(cell != nullptr);
}

void UI_Monster::Redraw() {
    m_Grid->SetItemCount(SlotCount());
    RedrawTeam();
    // A shorter collection lowers the selection to its last monster.
    const int count = static_cast<int>(Role().listMonsterInfo.size());
    // With slot 7 selected and 5 monsters left, the clamp gives 4. With none left the upper bound
    // is max(0, -1) = 0, and ChooseSlot(0) then blanks the panel.
    ChooseSlot(std::clamp(curChooseIndex, 0, std::max(0, count - 1)));
}

// Tiles keep their places between redraws (a swap may still be sliding); each shows its place's member.
void UI_Monster::RedrawTeam() {
    for (int place = 0; place < kTeamPlaces; ++place) {
        if (m_TeamTiles[place])
            m_TeamTiles[place]->Init(place, TeamMemberAt(place));
    }
}

float UI_Monster::TeamPlaceX(int place) {
    // Centres the row on x = 0: six places 160 apart start at -160 * 5 * 0.5 = -400 and end at
    // 400.
    return -kTeamSpacing * (kTeamPlaces - 1) * 0.5f + kTeamSpacing * static_cast<float>(place);
}

void UI_Monster::PlaceTeamTile(int place) {
    // A slide still running would pull the tile away from the position set next.
    engine::Tweens::Kill(m_TeamTiles[place]->GetNode());
    if (auto* rect = m_TeamTiles[place]->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({TeamPlaceX(place), 0});
}

void UI_Monster::SlideTeamTile(int place) {
    engine::Node* tile = m_TeamTiles[place]->GetNode();
    // Drops the earlier slide, so a tile swapped again on its way heads for its newest place from
    // where it is now.
    engine::Tweens::Kill(tile);
    engine::Tweens::LocalMove(tile, {TeamPlaceX(place), 0, tile->LocalPosition().z}, kSwapSeconds);
}

void UI_Monster::ChooseSlot(int slot) {
    const MonsterInfo* monster = MonsterAt(slot);
    if (!monster) {
        // An empty slot is not selected; only an empty collection leaves the panel blank.
        if (Role().listMonsterInfo.empty()) {
            m_Panel->SetMonster(nullptr);
            PlaceMark(nullptr);
        }
        return;
    }
    // Set before scrolling, because BindSlot compares against it when a cell is bound to this
    // slot.
    curChooseIndex = slot;
    if (!m_Grid->CellOf(slot))
        m_Grid->ScrollTo(slot);
    // If the slot still has no cell, the mark is parked and BindSlot places it once the cell
    // appears.
    PlaceMark(m_Grid->CellOf(slot));
    m_Panel->SetMonster(monster);
    // Redraw passes here as well, so listeners also hear this when the selection has not changed
    // but its monster may have.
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
        // Compares addresses, so the team entry must point at the very object the collection
        // holds. An empty place gives a null member and the loop does not run.
        if (list[slot].get() == member)
            ChooseSlot(static_cast<int>(slot));
    }
}

void UI_Monster::SwapTeamPlaces(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= kTeamPlaces || to >= kTeamPlaces)
        return;
    // The tiles trade places rather than contents, so each keeps showing its monster while it
    // slides. Their place fields must follow the array, since the callbacks report places by
    // number. The role's data is not changed here; RedrawTeam goes by the state numbers found
    // there.
    std::swap(m_TeamTiles[from], m_TeamTiles[to]);
    m_TeamTiles[from]->place = from;
    m_TeamTiles[to]->place = to;
    SlideTeamTile(from);
    SlideTeamTile(to);
    ClientMonsterModule::Instance().SortFightMonsterTeam_C2S(from, to);
}

void UI_Monster::ClickInfo() {
    screen::PlaySound(SoundType::Button_Click);
    const MonsterInfo* monster = MonsterAt(curChooseIndex);
    if (!monster)
        return;
    if (auto* info = PoolManager::Instance()->ShowUI<UI_MonsterInfo>("UI_MonsterInfo"))
        info->Init(*monster);
}

void UI_Monster::Close() {
    screen::PlaySound(SoundType::Button_Close);
    // Takes the mark off its cell before the screen is pooled; curChooseIndex stays, and the
    // redraw on reopening puts the mark back.
    PlaceMark(nullptr);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
