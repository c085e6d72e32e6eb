/*
 * Draws one fighter's panel from its FightMonsterInfo. Init binds the entry and draws everything;
 * afterwards UpdateUI redraws texts and states at once, while UpdateActionHp slides the HP towards
 * the real value. curMonsterHp is the HP the animation has reached, monsterInfo->curHp the true
 * one. Clear must be called before the entry goes away, because the update methods read through
 * fmInfo whenever it is set.
 */
#include "battle/ui/Item_FightMonsterInfo.h"

#include "app/PoolManager.h"
#include "battle/ui/FightController.h"
#include "battle/ui/Item_AbState.h"
#include "config/JsonModule.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/Common.h"
#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"
#include "state/RoleInfo.h"

#include <cmath>

void Item_FightMonsterInfo::Awake() {
    goUserName = engine::FindNode(*this, "NodeUserName");
    imageScoreIcon = engine::FindComponent<engine::Image>(*this, "NodeUserName/ImageIcon");
    textSceneNum = engine::FindComponent<engine::Text>(*this, "NodeUserName/TextScore");
    textUserName = engine::FindComponent<engine::Text>(*this, "NodeUserName/TextName");
    textName = engine::FindComponent<engine::Text>(*this, "TextName");
    textLv = engine::FindComponent<engine::Text>(*this, "TextLevel");
    sliderHp = engine::FindComponent<engine::Slider>(*this, "SliderHp");
    textHp = engine::FindComponent<engine::Text>(*this, "TextHp");
    sliderExp = engine::FindComponent<engine::Slider>(*this, "SliderExp");
    for (int i = 0; i < 6; ++i)
        listMonsterIcon.push_back(
            engine::FindComponent<engine::Image>(*this, "NodeMonsterIcon/Icon" + std::to_string(i)));
    tranAbState = engine::FindNode(*this, "ScrollViewAbState/Viewport/Content");
}

// A null entry or one without a monster leaves the panel as it was. Otherwise the running HP
// animation is stopped first, as it would go on writing the former monster's HP, and curMonsterHp
// starts at the real value so that the next change animates from there.
void Item_FightMonsterInfo::Init(FightMonsterInfo* info) {
    if (!info || !info->monsterInfo)
        return;
    fmInfo = info;
    id_pos = info->id_fightPos;
    curMonsterHp = static_cast<float>(info->monsterInfo->curHp);
    engine::Tweens::Kill(this);
    GetNode()->SetActive(true);
    UpdateUI();
    UpdateListMonsterIcon();
    const FightController* fight = FightController::Instance();
    const bool arena = fight && fight->fightType == FightType::Arena;
    const RoleInfo* owner = info->monsterInfo->roleInfo;
    // The name plate is shown in arena fights only, and the score is passed as 0.
    InitUserName(arena, owner ? owner->userName : "", 0);
}

// id_pos is kept, so the panel can still be matched by field position when a replacement arrives.
void Item_FightMonsterInfo::Clear() {
    engine::Tweens::Kill(this);
    fmInfo = nullptr;
}

void Item_FightMonsterInfo::InitUserName(bool show, const std::string& name, int32_t score) {
    if (goUserName)
        goUserName->SetActive(show);
    if (textUserName)
        textUserName->SetText(name);
    if (textSceneNum)
        textSceneNum->SetText(std::to_string(score));
}

// Needs fmInfo and its monster to be set, which the callers check. The text drops the fraction:
// 57.9 of 120 reads 57/120.
void Item_FightMonsterInfo::ShowHp(float hp) {
    const MonsterInfo& monster = *fmInfo->monsterInfo;
    if (sliderHp) {
        sliderHp->SetRange(0, static_cast<float>(monster.maxHp));
        sliderHp->SetValueWithoutNotify(hp);
    }
    if (textHp)
        textHp->SetText(Common::Format(
            "{0}/{1}", {std::to_string(static_cast<int32_t>(hp)), std::to_string(monster.maxHp)}));
}

void Item_FightMonsterInfo::UpdateUI() {
    if (!fmInfo || !fmInfo->monsterInfo)
        return;
    const MonsterInfo& monster = *fmInfo->monsterInfo;
    const JsonModule& tables = *JsonModule::Instance();
    if (textName)
        textName->SetText(monster.infoJson ? tables.GetLanguageStrById(monster.infoJson->idL_name) : "");
    if (textLv)
        textLv->SetText(Common::Format("Lv {0}", {std::to_string(monster.level)}));
    ShowHp(static_cast<float>(monster.curHp));
    UpdateAbState();
}

// Old tiles go back to the pool before new ones are taken, and this happens even when there is no
// entry to read states from.
void Item_FightMonsterInfo::UpdateAbState() {
    for (Item_AbState* tile : listItemAbState)
        PoolManager::Instance()->putPoolObj(tile->GetNode(), PoolType::GameUI);
    listItemAbState.clear();
    if (!tranAbState || !fmInfo || !fmInfo->monsterInfo)
        return;
    for (const MonsterAbStateData& state : fmInfo->monsterInfo->listAbState) {
        auto* tile =
            PoolManager::Instance()->GetPoolObj<Item_AbState>("Item_AbState", PoolType::GameUI, tranAbState);
        if (!tile)
            continue;
        tile->Init(state.id, state.num);
        listItemAbState.push_back(tile);
    }
}

// Icon i stands for the owner's entry whose id_pos is i: no such entry with a monster gives the
// null light, a dead monster red, one without states greed and one with states yellow. With
// entries at 0 and 2, icon 1 gets the null light.
void Item_FightMonsterInfo::UpdateListMonsterIcon() {
    const RoleInfo* owner = fmInfo && fmInfo->monsterInfo ? fmInfo->monsterInfo->roleInfo : nullptr;
    for (size_t i = 0; i < listMonsterIcon.size(); ++i) {
        const char* sprite = "monster_light_null";
        if (owner) {
            for (const auto& entry : owner->listFightingFMInfo) {
                if (entry->id_pos != static_cast<int32_t>(i) || !entry->monsterInfo)
                    continue;
                if (entry->monsterInfo->IsDie())
                    sprite = "monster_light_red";
                else
                    sprite = entry->monsterInfo->listAbState.empty() ? "monster_light_greed"
                                                                     : "monster_light_yellow";
                break;
            }
        }
        if (listMonsterIcon[i])
            listMonsterIcon[i]->SetSprite(sprite);
    }
}

void Item_FightMonsterInfo::UpdateActionHp() {
    if (!fmInfo || !fmInfo->monsterInfo)
        return;
    const auto target = static_cast<float>(fmInfo->monsterInfo->curHp);
    if (curMonsterHp == target)
        return;
    // The animation is tagged with this panel so that Kill can find it. If HP falls from 100 to 60
    // and then to 30 while 80 is shown, the first run is stopped and the second goes from 80 to
    // 30.
    engine::Tweens::Kill(this);
    engine::Tweens::Value(curMonsterHp, target, kHpAnimation, [this](float hp) {
        curMonsterHp = hp;
        if (fmInfo && fmInfo->monsterInfo)
            ShowHp(hp);
    })->SetTarget(this);
    UpdateListMonsterIcon();
}

// Works both ways: a panel whose monster is alive is shown again.
void Item_FightMonsterInfo::CheckMonsterDieUI() {
    GetNode()->SetActive(fmInfo && fmInfo->monsterInfo && !fmInfo->monsterInfo->IsDie());
}
