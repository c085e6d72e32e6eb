/*
 * Fills the battle result panel and its pooled reward tiles. Init stores the result, rebuilds the
 * tiles from the reward strings, then picks the panel and, on a win, fills in the role's figures
 * from GameManager. The tile lists record what was borrowed from the pool, so tiles can be handed
 * back before a refill. The back button returns the panel to the pool and then asks
 * FightController to leave the battle.
 */
#include "battle/ui/FightFinishUI.h"

#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "battle/ui/FightController.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/Common.h"
#include "state/GameMath.h"
#include "state/ItemInfo.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_Reward.h"
#include "state/tiles/Item_RewardMoney.h"

// Widgets are looked up by path below this node, so the strings must match the panel's hierarchy.
// ShowRole skips a text, slider or icon that is null.
void FightFinishUI::Awake() {
    nodeWin = engine::FindNode(*this, "Panel/NodeWin");
    imgRoleIcon = engine::FindComponent<engine::Image>(*this, "Panel/NodeWin/NodeIcon/Image");
    textRoleName = engine::FindComponent<engine::Text>(*this, "Panel/NodeWin/TextName");
    textLv = engine::FindComponent<engine::Text>(*this, "Panel/NodeWin/TextLevel");
    sliderExp = engine::FindComponent<engine::Slider>(*this, "Panel/NodeWin/SliderExp");
    textExp = engine::FindComponent<engine::Text>(*this, "Panel/NodeWin/SliderExp/Text");
    textAddExp = engine::FindComponent<engine::Text>(*this, "Panel/NodeWin/TextAddExp");
    nodeLose = engine::FindNode(*this, "Panel/NodeLose");
    nodeMoney = engine::FindNode(*this, "Panel/NodeMoney");
    nodeRewards = engine::FindNode(*this, "Panel/NodeRewards");
    engine::BindClick(*this, "Panel/ButtonBack", [this] { ButtonBack(); });
}

// Arena score is shown whatever the result; the item rewards only with a win.
void FightFinishUI::Init(int32_t type, int32_t expRole, const std::vector<std::string>& rewards) {
    finishType = type;
    listReward = rewards;
    const bool win = finishType == static_cast<int32_t>(FinishType::win_three);
    AddRewardTiles(win);
    if (nodeWin)
        nodeWin->SetActive(win);
    // Tested apart from the win, so a result that is neither value leaves both panels off.
    if (nodeLose)
        nodeLose->SetActive(finishType == static_cast<int32_t>(FinishType::Lose));
    if (win)
        ShowRole(expRole);
}

// A money tile for the arena score, an item tile for anything else when asked, in the rewards' order.
void FightFinishUI::AddRewardTiles(bool withItems) {
    // Old tiles go back first, so a second Init on the same panel does not add to the earlier
    // rows.
    RemoveMoneyTiles();
    RemoveItemTiles();
    PoolManager& pool = *PoolManager::Instance();
    for (const std::string& reward : listReward) {
        ItemInfo item;
        item.Init(FlatText(reward));
        // An entry that does not parse into a valid item is skipped, and the rest still get their
        // tiles.
        if (!item.IsValid())
            continue;
        if (item.id == kArenaScoreId) {
            if (auto* tile =
                    pool.GetPoolObj<Item_RewardMoney>("Item_RewardMoney", PoolType::GameUI, nodeMoney)) {
                tile->Init(item.id, item.num);
                listItemRewardMoney.push_back(tile);
            }
        } else if (withItems) {
            if (auto* tile = pool.GetPoolObj<Item_Reward>("Item_Reward", PoolType::GameUI, nodeRewards)) {
                tile->Init(item);
                listItemReward.push_back(tile);
            }
        }
    }
}

void FightFinishUI::RemoveItemTiles() {
    for (Item_Reward* tile : listItemReward)
        PoolManager::Instance()->putPoolObj(tile->GetNode(), PoolType::GameUI);
    // Clearing drops the pointers just returned, so a later call cannot put the same tile back
    // twice.
    listItemReward.clear();
}

void FightFinishUI::RemoveMoneyTiles() {
    for (Item_RewardMoney* tile : listItemRewardMoney)
        PoolManager::Instance()->putPoolObj(tile->GetNode(), PoolType::GameUI);
    listItemRewardMoney.clear();
}

void FightFinishUI::ShowRole(int32_t expRole) {
    const RoleInfo& role = *GameManager::Instance()->roleInfo;
    if (const MonsterInfoJsonItem* icon = JsonModule::Instance()->GetMonsterInfoJsonItemById(role.id_icon);
        icon && imgRoleIcon)
        imgRoleIcon->SetSprite(icon->iconName);
    if (textRoleName)
        textRoleName->SetText(role.userName);
    if (textLv)
        textLv->SetText(Common::Format("Lv {0}", {std::to_string(role.level)}));
    const int32_t maxExp = GameMath::GetMonsterNextLevelExp(role.level);
    if (sliderExp) {
        // The range is set before the value, so the value is placed against this level's maximum.
        // With 40 of 100 experience the label reads 40/100.
        sliderExp->SetRange(0, static_cast<float>(maxExp));
        sliderExp->SetValueWithoutNotify(static_cast<float>(role.exp));
    }
    if (textExp)
        textExp->SetText(Common::Format("{0}/{1}", {std::to_string(role.exp), std::to_string(maxExp)}));
    // The gain is only displayed: expRole is not added to role.exp here, so the bar shows whatever
    // the role already holds.
    if (textAddExp)
        textAddExp->SetText(Common::Format("+{0}", {std::to_string(expRole)}));
}

void FightFinishUI::ButtonBack() {
    // The panel is put away first, so it closes even when no FightController exists.
    Hide();
    if (FightController::Instance())
        FightController::Instance()->LeaveFight();
}

void FightFinishUI::Hide() {
    RemoveItemTiles();
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
