/*
 * Lets the player pick a seal card and sends it as the catch choice against one enemy stand. Awake
 * sets up the rows and buttons, Init stores the stand and fills the rows, and CkickUse joins stand
 * and card into the choice. While enabled, the screen refills its rows on UpdateAllItemInfo.
 */
#include "battle/ui/UI_FightChooseSealCard.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "battle/ui/FightController.h"
#include "config/ItemInfoJson.h"
#include "engine/ui/BindClick.h"
#include "state/Common.h"
#include "state/ItemInfo.h"

namespace {

bool IsSealCard(const ItemInfo& item) {
    // infoJson is read unchecked, so an item tested here must have its table entry.
    return item.infoJson->itemType == UI_FightChooseSealCard::kSealCardType;
}

} // namespace

void UI_FightChooseSealCard::Awake() {
    rows.Find(*this, IsSealCard, IsSealCard);
    engine::BindClick(*this, "NodeInfo/Node/ButtonUse", [this] { CkickUse(); });
    engine::BindClick(*this, "ButtonClose", [this] { ClickClose(); });
}

void UI_FightChooseSealCard::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllItemInfo, this, &UI_FightChooseSealCard::Fill);
}

void UI_FightChooseSealCard::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllItemInfo, this, &UI_FightChooseSealCard::Fill);
}

void UI_FightChooseSealCard::Init(int32_t enemyStand) {
    enemy_id_pos = enemyStand;
    rows.FillFromTop();
}

void UI_FightChooseSealCard::CkickUse() {
    const ItemInfo* card = rows.Selected();
    // With no card selected nothing is sent and the screen stays open.
    if (!card)
        return;
    // Stand and card id travel as one string: stand 2 with card 31 gives "2_31".
    if (FightController* fight = FightController::Instance())
        fight->ClickChoose(
            static_cast<int32_t>(SpecialId::Catch),
            Common::Format("{0}_{1}", {std::to_string(enemy_id_pos), std::to_string(card->id)}));
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}

void UI_FightChooseSealCard::ClickClose() {
    if (AudioModule::Instance())
        AudioModule::Instance()->PlaySound(SoundType::Button_Close);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
