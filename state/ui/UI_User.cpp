/*
 * Fills the player's screen from GameManager and keeps it current through EventCenter. Awake looks
 * up the tiles and wires buttons and switches; OnEnable subscribes, loads the switches and draws
 * page 0; OnDisable takes the subscriptions back. A role update redraws the header and both teams
 * through Refresh, while a monster update redraws the tiles alone. The tile pointers are cached in
 * two arrays, where null marks a tile that was not found and is skipped.
 */
#include "state/ui/UI_User.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Toggle.h"
#include "features/ArenaInfo.h"
#include "state/GameMath.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_Monster.h"
#include "state/tiles/ScreenWidgets.h"

namespace {

constexpr int kPageCount = 2;

// The place is a value held in num_state, not the index in the list, so the list is searched. The
// first match wins, and a place nobody holds gives null.
const MonsterInfo* RoleTeamAt(const RoleInfo& role, int place) {
    for (const auto& member : role.listFightMonsterInfo) {
        if (member->monsterInfo && member->monsterInfo->num_state == place)
            return member->monsterInfo;
    }
    return nullptr;
}

// Here the place is the list entry's own id_pos, not the monster's num_state. A null arena gives
// null for each place, as an empty one would.
const MonsterInfo* ArenaTeamAt(const ArenaInfo* arena, int place) {
    if (!arena)
        return nullptr;
    for (const auto& member : arena->listFMInfo) {
        if (member->monsterInfo && member->id_pos == place)
            return member->monsterInfo;
    }
    return nullptr;
}

} // namespace

void UI_User::Awake() {
    for (int i = 0; i < kTeamPlaces; ++i) {
        m_Team[i] =
            engine::FindComponent<Item_Monster>(*this, "Panel/Page0/Item_Monster" + std::to_string(i));
        m_Arena[i] =
            engine::FindComponent<Item_Monster>(*this, "Panel/Page1/Item_Monster" + std::to_string(i));
    }
    // The page number is captured by value, because the handler runs long after the loop variable
    // is gone.
    for (int page = 0; page < kPageCount; ++page)
        engine::BindClick(*this, "Panel/NodeTab/Tab" + std::to_string(page),
                          [this, page] { ShowPage(page); });
    engine::BindClick(*this, "Panel/BtnIcon", [this] { ClickIcon(); });
    engine::BindClick(*this, "BtnClose", [this] { Close(); });
    // ChangeOpenMusic takes no target value, so it is called only when the toggle and the game
    // disagree. Setting the toggle from the game's own state therefore cannot change that state.
    if (auto* music = engine::FindComponent<engine::Toggle>(*this, "Panel/ToggleMusic"))
        music->onValueChanged.AddListener([](bool on) {
            if (on != GameManager::Instance()->isOpenMusic)
                GameManager::Instance()->ChangeOpenMusic();
        });
    if (auto* sound = engine::FindComponent<engine::Toggle>(*this, "Panel/ToggleSound"))
        sound->onValueChanged.AddListener([](bool on) {
            if (on != GameManager::Instance()->isOpenSound)
                GameManager::Instance()->ChangeOpenSound();
        });
}

void UI_User::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateRoleInfo, this, &UI_User::Refresh);
    EventCenter::AddListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_User::RefreshTeams);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_User::Close);
    const GameManager& game = *GameManager::Instance();
    if (auto* music = engine::FindComponent<engine::Toggle>(*this, "Panel/ToggleMusic"))
        music->SetIsOn(game.isOpenMusic);
    if (auto* sound = engine::FindComponent<engine::Toggle>(*this, "Panel/ToggleSound"))
        sound->SetIsOn(game.isOpenSound);
    ShowPage(0);
    Refresh();
}

// Each removal repeats the event, target and function given in OnEnable. A subscription left
// behind would call a hidden screen and be doubled at the next showing.
void UI_User::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateRoleInfo, this, &UI_User::Refresh);
    EventCenter::RemoveListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_User::RefreshTeams);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_User::Close);
}

// The role is dereferenced unchecked, so it must be loaded before the screen is enabled. An icon
// id without a species leaves the portrait as it was.
void UI_User::Refresh() {
    const RoleInfo& role = *GameManager::Instance()->roleInfo;
    if (const MonsterInfoJsonItem* species = JsonModule::Instance()->GetMonsterInfoJsonItemById(role.id_icon))
        screen::SetSprite(*this, "Panel/BtnIcon/ImgIcon", species->iconName);
    screen::SetText(*this, "Panel/TextName", role.userName);
    // The account's number, the one a player quotes to support.
    screen::SetText(*this, "Panel/TextId", "ID " + std::to_string(GameManager::Instance()->id_info));
    screen::SetText(*this, "Panel/TextLevel", "Lv " + std::to_string(role.level));
    // One value feeds both the text and the bar, so the two agree on the experience needed at this
    // level.
    const int32_t nextExp = GameMath::GetMonsterNextLevelExp(role.level);
    screen::SetText(*this, "Panel/TextExp", screen::Ratio(role.exp, nextExp));
    screen::SetFill(*this, "Panel/BarExp/ImgFill", screen::Share(role.exp, nextExp));
    RefreshTeams();
}

// Init is called for an empty place too, with null, so that the tile hears that its monster is
// gone.
void UI_User::RefreshTeams() {
    const RoleInfo& role = *GameManager::Instance()->roleInfo;
    const ArenaInfo* arena = GameManager::Instance()->arenaInfo.get();
    for (int i = 0; i < kTeamPlaces; ++i) {
        if (m_Team[i])
            m_Team[i]->Init(RoleTeamAt(role, i));
        if (m_Arena[i])
            m_Arena[i]->Init(ArenaTeamAt(arena, i));
    }
}

// Exactly one page is shown for 0 or 1: page 1 hides Page0 and shows Page1. Another number would
// hide both.
void UI_User::ShowPage(int page) {
    curPage = page;
    for (int i = 0; i < kPageCount; ++i)
        screen::SetShown(*this, "Panel/Page" + std::to_string(i), i == page);
}

void UI_User::ClickIcon() {
    screen::PlaySound(SoundType::Button_Click);
    PoolManager::Instance()->GetPoolUI("UI_SwitchRoleIcon");
}

// The node goes back to the pool for reuse. This is also the CloseAllUI handler, so the close
// sound plays then as well.
void UI_User::Close() {
    screen::PlaySound(SoundType::Button_Close);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
