/*
 * Runs the battle screen: it fills the two monster panels and the skill tiles and turns clicks
 * into choices for FightController. Init sorts the field's entries onto the panels, UpdateChoose
 * sets the monster whose skills the tiles show, and ShowMenu opens the menu together with the
 * arena countdown. Skill and catch clicks work from curMonsterCtrl, so they do nothing until
 * UpdateChoose has set it. While the screen is enabled, events for HP changes, switches and hidden
 * monster objects keep the panels current.
 */
#include "battle/ui/UI_Fight.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "base/TextTranslation.h"
#include "battle/FightMath.h"
#include "battle/ui/FightController.h"
#include "battle/ui/FightMonsterController.h"
#include "battle/ui/Item_FightMonsterInfo.h"
#include "battle/ui/Item_FightSkill.h"
#include "battle/ui/UI_FightChooseSealCard.h"
#include "battle/ui/UI_FightSwitchMonster.h"
#include "battle/ui/UI_FightUseItem.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Text.h"
#include "state/Common.h"
#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"

namespace {

// InvokeRepeating, CancelInvoke and IsInvoking must all use this one name to mean the same timer.
constexpr const char* kCountDown = "CountDown";
constexpr int32_t kSkillSlots = 4;

FightController* Fight() {
    return FightController::Instance();
}

} // namespace

void UI_Fight::Awake() {
    goRound = engine::FindNode(*this, "NodeRound");
    textRound = engine::FindComponent<engine::Text>(*this, "NodeRound/Text");
    textCountDown = engine::FindComponent<engine::Text>(*this, "TextCountDown");
    goEnemyName = engine::FindNode(*this, "NodeEnemyName");
    textEnemyName = engine::FindComponent<engine::Text>(*this, "NodeEnemyName/Text");
    goAutoChoose = engine::FindNode(*this, "ButtonAuto/Image1");
    goUnAutoChoose = engine::FindNode(*this, "ButtonAuto/Image2");
    nodeOurInfoPanel = engine::FindNode(*this, "NodeOurPanel/NodeInfoPanel");
    nodeEnemyInfoPanel = engine::FindNode(*this, "NodeEnemyPanel/NodeInfoPanel");
    nodeDialog = engine::FindNode(*this, "NodeDialog");
    textDialog = engine::FindComponent<engine::Text>(*this, "NodeDialog/Text");
    nodeMenuPanel = engine::FindNode(*this, "NodeMenuPanel");
    goButtonCatch = engine::FindNode(*this, "NodeMenuPanel/ButtonCatch");
    goButtonBag = engine::FindNode(*this, "NodeMenuPanel/ButtonBag");
    goButtonRunAway = engine::FindNode(*this, "NodeMenuPanel/ButtonRunAway");
    engine::BindClick(*this, "ButtonAuto", [this] { ClickAuto(); });
    engine::BindClick(*this, "NodeMenuPanel/ButtonCatch", [this] { ClickCatch(); });
    engine::BindClick(*this, "NodeMenuPanel/ButtonSwitch", [this] { ClickSwitch(); });
    engine::BindClick(*this, "NodeMenuPanel/ButtonBag", [this] { ClickBag(); });
    engine::BindClick(*this, "NodeMenuPanel/ButtonRunAway", [this] { ClickRunAway(); });
    engine::Node* skills = engine::FindNode(*this, "NodeMenuPanel/NodeButtonSkill");
    // Tiles are appended in slot order, and UpdateChoose pairs tile i with skill i.
    for (int32_t i = 0; skills && i < kSkillSlots; ++i)
        if (auto* tile = PoolManager::Instance()->GetPoolObj<Item_FightSkill>("Item_FightSkill",
                                                                              PoolType::GameUI, skills))
            listFightSkill.push_back(tile);
}

void UI_Fight::OnEnable() {
    EventCenter::AddListener(EventListenerType::FightChangeHp, this, &UI_Fight::OnFightChangeHp);
    EventCenter::AddListener(EventListenerType::SwitchOneMonsterFinish, this,
                             &UI_Fight::OnSwitchOneMonsterFinish);
    EventCenter::AddListener(EventListenerType::FightMonsterObjHide, this, &UI_Fight::OnFightMonsterObjHide);
}

// Mirrors OnEnable, so a disabled screen gets none of these events.
void UI_Fight::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::FightChangeHp, this, &UI_Fight::OnFightChangeHp);
    EventCenter::RemoveListener(EventListenerType::SwitchOneMonsterFinish, this,
                                &UI_Fight::OnSwitchOneMonsterFinish);
    EventCenter::RemoveListener(EventListenerType::FightMonsterObjHide, this,
                                &UI_Fight::OnFightMonsterObjHide);
}

void UI_Fight::Init(const std::vector<FightMonsterInfo*>& listFMInfo) {
    // Both panels are taken from the pool once and reused by later calls.
    if (!scOurInfo && nodeOurInfoPanel)
        scOurInfo = PoolManager::Instance()->GetPoolObj<Item_FightMonsterInfo>(
            "Item_FightMonsterInfo", PoolType::GameUI, nodeOurInfoPanel);
    if (!scEnemyInfo && nodeEnemyInfoPanel)
        scEnemyInfo = PoolManager::Instance()->GetPoolObj<Item_FightMonsterInfo>(
            "Item_FightMonsterInfo", PoolType::GameUI, nodeEnemyInfoPanel);
    // The entries of the last picture are gone: a side without one on the field shows nothing.
    for (Item_FightMonsterInfo* panel : {scOurInfo, scEnemyInfo})
        if (panel)
            panel->Clear();
    const FightController* fight = Fight();
    for (FightMonsterInfo* entry : listFMInfo) {
        // Without a controller the entries all fall to the enemy panel; if a side has several, the
        // last one with a monster stays.
        Item_FightMonsterInfo* panel = fight && entry->team == fight->ourTeam ? scOurInfo : scEnemyInfo;
        if (panel)
            panel->Init(entry);
    }
    SetTextRound(fight ? fight->curRound : 0);
    ShowCountDown(false);
    UpdateAutoChoose();
    if (goEnemyName)
        goEnemyName->SetActive(false);
    const FightType type = fight ? fight->fightType : FightType::WildMonster;
    // Catching and the bag are offered in PlotLevel and WildMonster fights only, running away in
    // all but Arena; without a controller WildMonster is assumed.
    const bool wild = type == FightType::PlotLevel || type == FightType::WildMonster;
    if (goButtonCatch)
        goButtonCatch->SetActive(wild);
    if (goButtonBag)
        goButtonBag->SetActive(wild);
    if (goButtonRunAway)
        goButtonRunAway->SetActive(type != FightType::Arena);
}

// Also brings the banner back if ShowRound hid it.
void UI_Fight::SetTextRound(int32_t round) {
    if (textRound)
        textRound->SetText(Common::Format(JsonModule::Instance()->GetLanguageStrById(kRoundTextId),
                                          {std::to_string(round)}));
    ShowRound(true);
}

void UI_Fight::ShowRound(bool isShow) {
    if (goRound)
        goRound->SetActive(isShow);
}

void UI_Fight::ShowDialog(bool isShow) {
    if (nodeDialog)
        nodeDialog->SetActive(isShow);
}

void UI_Fight::SetDiaLog(const std::string& text) {
    if (textDialog)
        textDialog->SetText(TextTranslation::Translate(text));
}

const std::string& UI_Fight::DialogText() const {
    // A static empty string, because the method returns a reference and must not hand out a
    // temporary.
    static const std::string kNone;
    return textDialog ? textDialog->GetText() : kNone;
}

// In an arena, opening the menu starts a fresh countdown and closing it cancels the running one.
void UI_Fight::ShowMenu(bool isShow) {
    if (nodeMenuPanel)
        nodeMenuPanel->SetActive(isShow);
    ShowCountDown(isShow);
}

void UI_Fight::ShowCountDown(bool isShow) {
    const FightController* fight = Fight();
    const bool arena = fight && fight->fightType == FightType::Arena;
    // The old timer is cancelled on every call, ahead of the early return, so opening the menu
    // twice does not leave two timers ticking.
    CancelInvoke(kCountDown);
    if (textCountDown) {
        textCountDown->GetNode()->SetActive(arena && isShow);
        textCountDown->SetText("");
    }
    if (!arena || !isShow)
        return;
    // The first tick comes after one second, so a countdown from 30 runs out after 30 seconds.
    countDown = kChooseCountDown;
    ShowCountDownText();
    InvokeRepeating(kCountDown, 1.0f, 1.0f, [this] { TickCountDown(); });
}

void UI_Fight::TakeOffCountDown(float seconds) {
    if (!IsInvoking(kCountDown))
        return;
    countDown -= static_cast<int32_t>(seconds);
    if (countDown <= 0) {
        // Set to 1 so that the tick below lands on 0 and ends the countdown the normal way: 20
        // left and 45 away gives -25, then 1, then 0.
        countDown = 1;
        TickCountDown();
        return;
    }
    ShowCountDownText();
}

void UI_Fight::ShowCountDownText() {
    if (textCountDown)
        textCountDown->SetText(std::to_string(countDown));
}

void UI_Fight::TickCountDown() {
    --countDown;
    ShowCountDownText();
    if (countDown > 0)
        return;
    // Stopped before ClickAuto, so the time-out presses the button once.
    CancelInvoke(kCountDown);
    ClickAuto();
}

// Keeps ctrl for later clicks, so it must stay valid until the next call. A null ctrl, or a slot
// past the monster's skills, gives the tile a default SkillInfo in place of what it held: with 2
// skills, tiles 2 and 3 get one.
void UI_Fight::UpdateChoose(FightMonsterController* ctrl) {
    curMonsterCtrl = ctrl;
    const MonsterInfo* monster = ctrl && ctrl->info ? ctrl->info->monsterInfo : nullptr;
    for (size_t i = 0; i < listFightSkill.size(); ++i) {
        SkillInfo slot;
        if (monster && i < monster->listSkillInfo.size())
            slot = monster->listSkillInfo[i];
        listFightSkill[i]->Init(this, slot);
    }
}

// The two button images are opposites, so one is on while the other is off; without a controller
// the mode counts as off.
void UI_Fight::UpdateAutoChoose() {
    const bool on = Fight() && Fight()->isAutoChoose;
    if (goAutoChoose)
        goAutoChoose->SetActive(on);
    if (goUnAutoChoose)
        goUnAutoChoose->SetActive(!on);
}

void UI_Fight::UpdateUI() {
    for (Item_FightMonsterInfo* panel : {scOurInfo, scEnemyInfo})
        if (panel) {
            panel->UpdateUI();
            // The panel's own UpdateUI leaves out the team lights, so they are refreshed
            // separately.
            panel->UpdateListMonsterIcon();
        }
}

void UI_Fight::OpenForcedSwitch(int32_t seconds) {
    if (auto* screen = PoolManager::Instance()->ShowUI<UI_FightSwitchMonster>("UI_FightSwitchMonster"))
        screen->InitByDieSwitch(UI_FightSwitchMonster::kForced, seconds, [this] { ClickAuto(); });
}

void UI_Fight::ClickAuto() {
    if (Fight())
        Fight()->ChangeAutoChoose();
    UpdateAutoChoose();
}

// The enemy is looked up from the choosing monster's team, and the chooser gets only its field
// position; with no enemy found it does not open.
void UI_Fight::ClickCatch() {
    FightController* fight = Fight();
    if (!fight || !curMonsterCtrl || !curMonsterCtrl->info)
        return;
    const FightMonsterInfo* enemy =
        FightMath::Instance().GetOneCurEnemy(fight->roster.listCurFMInfo, curMonsterCtrl->info->team);
    if (!enemy)
        return;
    if (auto* chooser = PoolManager::Instance()->ShowUI<UI_FightChooseSealCard>("UI_FightChooseSealCard"))
        chooser->Init(enemy->id_fightPos);
}

void UI_Fight::ClickSwitch() {
    if (auto* screen = PoolManager::Instance()->ShowUI<UI_FightSwitchMonster>("UI_FightSwitchMonster"))
        screen->Init(UI_FightSwitchMonster::kByChoice);
}

void UI_Fight::ClickBag() {
    if (auto* screen = PoolManager::Instance()->ShowUI<UI_FightUseItem>("UI_FightUseItem"))
        screen->Init();
}

void UI_Fight::ClickRunAway() {
    // Goes through the same ClickChoose as a skill, with a special id in place of the skill's and
    // an empty argument.
    if (Fight())
        Fight()->ClickChoose(static_cast<int32_t>(SpecialId::RunAway), "");
}

// Called by the tiles. The argument is worked out at the click from the roster's current entries,
// so a switch made since the tiles were filled is taken into account.
void UI_Fight::ClickFightSkill(const SkillInfoJsonItem& skillInfo) {
    FightController* fight = Fight();
    if (!fight || !curMonsterCtrl || !curMonsterCtrl->info)
        return;
    fight->ClickChoose(skillInfo.id, FightMath::Instance().SkillArgument(
                                         skillInfo, fight->roster.listCurFMInfo, curMonsterCtrl->info->team));
}

// The event does not say whose HP changed, so both panels are asked; one whose shown HP already
// matches returns at once.
void UI_Fight::OnFightChangeHp() {
    for (Item_FightMonsterInfo* panel : {scOurInfo, scEnemyInfo})
        if (panel)
            panel->UpdateActionHp();
}

// The panel is found by field position rather than by monster, since the newcomer stands where the
// one it replaces stood.
void UI_Fight::OnSwitchOneMonsterFinish(FightMonsterInfo* fmInfo) {
    for (Item_FightMonsterInfo* panel : {scOurInfo, scEnemyInfo})
        if (panel && fmInfo && panel->id_pos == fmInfo->id_fightPos)
            panel->Init(fmInfo);
}

// UpdateActionHp leaves a dead monster's panel up; it is hidden here.
void UI_Fight::OnFightMonsterObjHide() {
    for (Item_FightMonsterInfo* panel : {scOurInfo, scEnemyInfo})
        if (panel)
            panel->CheckMonsterDieUI();
}
