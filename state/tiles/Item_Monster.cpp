/*
 * Draws a monster tile from a MonsterInfo, or an empty tile from null. Init finds the widgets if
 * Awake has not done so, then sets icon, level, stars, team marks and light in turn, hiding what
 * does not apply, so one tile can be refilled for another monster. The static helpers turn the
 * star number and the monster's state into sprite names and a picture count.
 */
#include "state/tiles/Item_Monster.h"

#include "app/GameManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/session/ClientMonsterModule.h"
#include "state/CommonClient.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_FMIcon.h"
#include "state/tiles/ScreenWidgets.h"

namespace {

constexpr const char* kStarSprites[] = {"star_yellow", "star_red", "star_diamond"};
constexpr int kStarsPerPicture = 5;

} // namespace

std::string Item_Monster::StarSpriteName(int32_t stars) {
    // Five stars share a colour: 5 gives 4 / 5 = 0, 6 gives 1, 11 gives 2. The max keeps negative
    // star numbers at index 0, and the min below keeps 16 and more on the last sprite.
    const int index = std::max(0, (stars - 1) / kStarsPerPicture);
    return kStarSprites[std::min(index, 2)];
}

int Item_Monster::StarPictureCount(int32_t stars) {
    // Without this test 0 would reach the remainder rule below and show five pictures. Otherwise 7
    // stars give 2 pictures and 10 give 5.
    if (stars <= 0)
        return 0;
    const int rest = stars % kStarsPerPicture;
    return rest == 0 ? kStarsPerPicture : rest;
}

std::string Item_Monster::LightSpriteName(const MonsterInfo& monster) {
    // Tested first, so a fallen monster that still has abnormal states shows red, not yellow.
    if (monster.IsDie())
        return "monster_light_red";
    if (!monster.listAbState.empty())
        return "monster_light_yellow";
    return "monster_light_greed";
}

// Found on first use: a list may fill its tiles before they wake.
void Item_Monster::FindWidgets() {
    // m_Icon stands for the whole set: once it is found, later calls from Awake or Init skip all
    // the lookups.
    if (m_Icon)
        return;
    m_Icon = engine::FindComponent<engine::Image>(*this, "ImgIcon");
    m_Level = engine::FindComponent<engine::Text>(*this, "TextLevel");
    for (int i = 0; i < kStarPlaces; ++i)
        m_Stars[i] = engine::FindComponent<engine::Image>(*this, "NodeStar/Star" + std::to_string(i));
    m_Team = engine::FindComponent<Item_FMIcon>(*this, "ImgTeam");
    m_Arena = engine::FindComponent<Item_FMIcon>(*this, "ImgArena");
    m_Light = engine::FindComponent<engine::Image>(*this, "ImgLight");
}

void Item_Monster::Awake() {
    FindWidgets();
}

void Item_Monster::Init(const MonsterInfo* monster, bool showTeamMarks, bool showLight) {
    FindWidgets();
    // Only the pointer is kept, so the monster must stay alive for as long as Monster() is used.
    m_Monster = monster;
    m_Icon->GetNode()->SetActive(monster && monster->infoJson);
    if (monster && monster->infoJson)
        m_Icon->SetSprite(monster->infoJson->iconName);
    m_Level->SetText(monster ? monster->LevelToShowString() : "");
    screen::SetShown(*this, "ImgLevelBg", monster != nullptr);
    // 0 without a monster, so the loop hides all the stars and never reads id_quality through
    // null.
    const int shown = monster ? StarPictureCount(monster->id_quality) : 0;
    for (int i = 0; i < kStarPlaces; ++i) {
        m_Stars[i]->GetNode()->SetActive(i < shown);
        if (i < shown)
            m_Stars[i]->SetSprite(StarSpriteName(monster->id_quality));
    }
    // The role is dereferenced even for an empty tile, so it must exist before any tile is filled.
    const RoleInfo& role = *GameManager::Instance()->roleInfo;
    const ClientMonsterModule::ArenaTeam* arena = ClientMonsterModule::CurrentArenaTeam();
    const bool inTeam =
        showTeamMarks && monster && CommonClient::IsInTeam(role.listFightMonsterInfo, monster->id);
    const bool inArena = showTeamMarks && monster && arena && CommonClient::IsInTeam(*arena, monster->id);
    // Type 0 is neither team, which makes the marker hide itself.
    m_Team->Init(inTeam ? Item_FMIcon::kRoleTeam : 0);
    m_Arena->Init(inArena ? Item_FMIcon::kArenaTeam : 0);
    m_Light->GetNode()->SetActive(showLight && monster);
    if (showLight && monster)
        m_Light->SetSprite(LightSpriteName(*monster));
}
