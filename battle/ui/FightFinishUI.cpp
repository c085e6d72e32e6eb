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

namespace {

// "name x count", or the text itself when it names no item.
std::string RewardLine(const std::string& reward) {
    ItemInfo item;
    item.Init(FlatText(reward));
    if (!item.IsValid() || !item.infoJson)
        return reward;
    return JsonModule::Instance()->GetLanguageStrById(item.infoJson->idL_name) + " x " +
           std::to_string(item.num);
}

} // namespace

void FightFinishUI::Awake() {
    nodeWin = engine::FindNode(*this, "Panel/NodeWin");
    imgRoleIcon = engine::FindComponent<engine::Image>(*this, "Panel/NodeWin/NodeIcon/Image");
    textRoleName = engine::FindComponent<engine::Text>(*this, "Panel/NodeWin/TextName");
    textLv = engine::FindComponent<engine::Text>(*this, "Panel/NodeWin/TextLevel");
    sliderExp = engine::FindComponent<engine::Slider>(*this, "Panel/NodeWin/SliderExp");
    textExp = engine::FindComponent<engine::Text>(*this, "Panel/NodeWin/SliderExp/Text");
    textAddExp = engine::FindComponent<engine::Text>(*this, "Panel/NodeWin/TextAddExp");
    nodeLose = engine::FindNode(*this, "Panel/NodeLose");
    textMoney = engine::FindComponent<engine::Text>(*this, "Panel/NodeMoney/Text");
    textRewards = engine::FindComponent<engine::Text>(*this, "Panel/NodeRewards/Text");
    engine::BindClick(*this, "Panel/ButtonBack", [this] { ButtonBack(); });
}

// Arena score is shown whatever the result; the other rewards only with a win.
void FightFinishUI::Init(int32_t type, int32_t expRole, const std::vector<std::string>& rewards) {
    finishType = type;
    listReward = rewards;
    const bool win = finishType == static_cast<int32_t>(FinishType::win_three);
    std::string money;
    std::string items;
    for (const std::string& reward : listReward) {
        const std::vector<std::string> parts = Common::StringToListString(FlatText(reward), '_');
        const bool isScore = !parts.empty() && parts[0] == std::to_string(kArenaScoreId);
        std::string& target = isScore ? money : items;
        if (!isScore && !win)
            continue;
        if (!target.empty())
            target += '\n';
        target += RewardLine(reward);
    }
    if (textMoney)
        textMoney->SetText(money);
    if (textRewards)
        textRewards->SetText(items);
    if (nodeWin)
        nodeWin->SetActive(win);
    if (nodeLose)
        nodeLose->SetActive(finishType == static_cast<int32_t>(FinishType::Lose));
    if (!win)
        return;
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
        sliderExp->SetRange(0, static_cast<float>(maxExp));
        sliderExp->SetValueWithoutNotify(static_cast<float>(role.exp));
    }
    if (textExp)
        textExp->SetText(Common::Format("{0}/{1}", {std::to_string(role.exp), std::to_string(maxExp)}));
    if (textAddExp)
        textAddExp->SetText(Common::Format("+{0}", {std::to_string(expRole)}));
}

void FightFinishUI::ButtonBack() {
    Hide();
    if (FightController::Instance())
        FightController::Instance()->LeaveFight();
}

void FightFinishUI::Hide() {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
