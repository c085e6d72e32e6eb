/*
 * Shows how far one promotion material slot is filled and opens the chooser for it. Init copies
 * the slot and keeps the promoted monster's id, and Click works from these. The player's choice
 * does not come back to this tile: the panel receives it by event, updates its own slot and calls
 * Init again.
 */
#include "state/ui/Item_StarUseMonster.h"

#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/ui/Button.h"
#include "state/Common.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/ui/UI_ChooseMonster.h"

void Item_StarUseMonster::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([this] { Click(); });
}

void Item_StarUseMonster::Init(const StarMaterialSlot& materialSlot, const MonsterInfo& promoted) {
    slot = materialSlot;
    m_PromotedId = promoted.id;
    if (promoted.infoJson)
        screen::SetSprite(*this, "ImgIcon", promoted.infoJson->iconName);
    // Chosen against required: two ids in a slot that needs three are shown as 2 of 3.
    screen::SetText(*this, "TextNum",
                    screen::Ratio(static_cast<int64_t>(slot.listUseMonsterId.size()), slot.num));
    screen::SetText(*this, "TextStar", Common::Format("{0}星", {std::to_string(slot.star_level)}));
    screen::SetShown(*this, "ImgAdd", !slot.IsFull());
}

void Item_StarUseMonster::Click() {
    screen::PlaySound(SoundType::Button_Click);
    const RoleInfo& role = *GameManager::Instance()->roleInfo;
    // Looked up at click time, since the promoted monster may have left the collection after the
    // tile was drawn.
    const MonsterInfo* promoted = MonsterModule::GetMonsterInfoById(role.listMonsterInfo, m_PromotedId);
    if (!promoted)
        return;
    std::vector<const MonsterInfo*> candidates = ClientMonsterModule::GetStarMaterialCandidates(
        role, ClientMonsterModule::CurrentArenaTeam(), *promoted, slot);
    if (auto* chooser = PoolManager::Instance()->ShowUI<UI_ChooseMonster>("UI_ChooseMonster"))
        chooser->Init(slot.index, std::move(candidates), slot.num, slot.listUseMonsterId);
}
