/*
 * Lets the player pick a limited number of monsters from a list of candidates. Init stores the
 * candidates as ids and sizes the grid, which creates cells through the factory and fills them
 * through BindTile. A click finds the cell's current tile in m_CellIndex, toggles its id in
 * listCurChooseId and redraws. ClickOk hands the chooser itself to the listeners, who read the
 * result from its public fields.
 */
#include "state/ui/UI_ChooseMonster.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecycledGrid.h"
#include "state/Common.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_Monster.h"
#include "state/tiles/ScreenWidgets.h"

#include <algorithm>

void UI_ChooseMonster::Awake() {
    m_Grid = engine::FindComponent<engine::RecycledGrid>(*this, "Panel/ScrollView");
    m_Grid->SetCellFactory([this](engine::Node& content) -> engine::Node* {
        auto* tile =
            PoolManager::Instance()->GetPoolObj<Item_Monster>("Item_Monster", PoolType::GameUI, &content);
        if (!tile)
            return nullptr;
        engine::Node* cell = tile->GetNode();
        // The grid reuses cells, so the listener keeps the cell and looks up its tile at the
        // click. A cell first bound to tile 2 and later to tile 14 then toggles 14.
        if (auto* button = tile->GetComponent<engine::Button>())
            button->onClick.AddListener([this, cell] { ClickTile(m_CellIndex[cell]); });
        return cell;
    });
    m_Grid->SetCellBinder([this](engine::Node& cell, int tile) { BindTile(cell, tile); });
    engine::BindClick(*this, "Panel/BtnOk", [this] { ClickOk(); });
    engine::BindClick(*this, "Panel/BtnClose", [this] { Close(); });
}

void UI_ChooseMonster::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_ChooseMonster::Redraw);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_ChooseMonster::Close);
}

void UI_ChooseMonster::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_ChooseMonster::Redraw);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_ChooseMonster::Close);
}

// Candidates must not be null. Only their ids are kept, so the pointers need to live no longer
// than this call. The field type is not touched here.
void UI_ChooseMonster::Init(int slotIndex, std::vector<const MonsterInfo*> candidates, int32_t count,
                            std::vector<int32_t> chosen) {
    index = slotIndex;
    num_finish = count;
    listCurChooseId = std::move(chosen);
    listMonsterId.clear();
    for (const MonsterInfo* monster : candidates)
        listMonsterId.push_back(monster->id);
    // The ids must be in place before the grid learns the count, because BindTile reads the list
    // without a range check.
    m_Grid->SetItemCount(static_cast<int>(listMonsterId.size()));
    Redraw();
}

// The candidates stay the same while the chooser is open; their tiles follow the collection.
void UI_ChooseMonster::Redraw() {
    m_Grid->Rebind();
    screen::SetText(*this, "Panel/TextNum",
                    Common::Format(JsonModule::Instance()->GetLanguageStrById(kCountText),
                                   {std::to_string(listCurChooseId.size()), std::to_string(num_finish)}));
}

void UI_ChooseMonster::BindTile(engine::Node& cell, int tile) {
    m_CellIndex[&cell] = tile;
    const int32_t id = listMonsterId[static_cast<size_t>(tile)];
    // Looking the monster up by id at each binding shows its current state and avoids holding a
    // pointer into a list that may have changed.
    cell.GetComponent<Item_Monster>()->Init(
        MonsterModule::GetMonsterInfoById(GameManager::Instance()->roleInfo->listMonsterInfo, id));
    if (engine::Node* mark = cell.Find("ImgChoose"))
        mark->SetActive(IsChosen(id));
}

bool UI_ChooseMonster::IsChosen(int32_t id) const {
    return std::find(listCurChooseId.begin(), listCurChooseId.end(), id) != listCurChooseId.end();
}

// With num_finish at 3 and three chosen, a click on a fourth changes nothing, while a click on a
// chosen one frees its place. Redrawing updates both the marks and the count.
void UI_ChooseMonster::ClickTile(int tile) {
    if (tile < 0 || tile >= static_cast<int>(listMonsterId.size()))
        return;
    const int32_t id = listMonsterId[tile];
    if (IsChosen(id))
        std::erase(listCurChooseId, id);
    else if (static_cast<int32_t>(listCurChooseId.size()) < num_finish)
        listCurChooseId.push_back(id);
    Redraw();
}

void UI_ChooseMonster::ClickOk() {
    screen::PlaySound(SoundType::Button_Click);
    // Broadcast before closing, so listeners read the choice while the chooser is still out of the
    // pool. The number chosen is not checked: fewer than num_finish, or none, can be confirmed.
    EventCenter::BroadCast(EventListenerType::ChooseMonster_OK, type, *this);
    Close();
}

void UI_ChooseMonster::Close() {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
