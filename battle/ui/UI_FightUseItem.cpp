/*
 * Lists the role's items and sends the selected one as the round's choice once a monster has been
 * picked for it. The use button only opens UI_FightChooseMonster; the choice goes out later, when
 * that screen broadcasts FightChooseMonster and OnFightChooseMonster receives the id. This screen
 * stays open in between, because its selection supplies the item.
 */
#include "battle/ui/UI_FightUseItem.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "battle/ui/FightController.h"
#include "battle/ui/UI_FightChooseMonster.h"
#include "config/ItemInfoJson.h"
#include "engine/ui/BindClick.h"
#include "state/ItemInfo.h"

void UI_FightUseItem::Awake() {
    // The first test accepts every item, the second only the HP and revive types; the second reads
    // infoJson unchecked.
    rows.Find(
        *this, [](const ItemInfo&) { return true; },
        [](const ItemInfo& item) {
            const auto type = static_cast<ItemType>(item.infoJson->itemType);
            return type == ItemType::monster_hp || type == ItemType::monster_revive;
        });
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

void UI_FightUseItem::Init() {
    rows.FillFromTop();
}

void UI_FightUseItem::CkickUse() {
    const ItemInfo* item = rows.Selected();
    if (!item)
        return;
    if (auto* chooser = PoolManager::Instance()->ShowUI<UI_FightChooseMonster>("UI_FightChooseMonster"))
        chooser->Init(*item);
}

void UI_FightUseItem::OnFightChooseMonster(int id_monster) {
    // The selection is read afresh here, not remembered from the click. Item 12 for monster 345 is
    // sent as ClickChoose(12, "345"), and the screen closes even if nothing could be sent.
    const ItemInfo* item = rows.Selected();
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
