/*
 * Shows the team in six tiles and sends the monster picked to take the field, either as a normal
 * choice or as a forced replacement under a countdown. Init resets the screen and fills the tiles;
 * InitByDieSwitch builds on it and starts the timer. A tile click goes through ClickFight, which
 * picks the controller call by the type Init stored. The forced screen also closes once the fight
 * leaves ChooseSwitchMonster, and Close stops the timer before the screen returns to the pool.
 */
#include "battle/ui/UI_FightSwitchMonster.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "battle/ui/FightController.h"
#include "battle/ui/FightMonsterTile.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/Common.h"
#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"

namespace {

constexpr const char* kCountDown = "CountDown";

void SetText(engine::Node* tile, const char* path, const std::string& text) {
    if (auto* label = engine::FindComponent<engine::Text>(tile, path))
        label->SetText(text);
}

void Show(engine::Node* tile, const char* path, bool show) {
    if (engine::Node* node = engine::FindNode(tile, path))
        node->SetActive(show);
}

void SetBar(engine::Node* tile, const char* path, int32_t value, int32_t maximum) {
    if (auto* bar = engine::FindComponent<engine::Slider>(tile, path)) {
        // The range is set before the value so that the value is applied against this monster's
        // maximum, not the one left by the tile's previous monster.
        bar->SetRange(0, static_cast<float>(maximum));
        bar->SetValueWithoutNotify(static_cast<float>(value));
    }
}

} // namespace

void UI_FightSwitchMonster::Awake() {
    textCountDown = engine::FindComponent<engine::Text>(*this, "TextCountDown");
    tranContent = engine::FindNode(*this, "NodeItem/Content");
    goButtonClose = engine::FindNode(*this, "ButtonBack");
    engine::BindClick(*this, "ButtonBack", [this] { ClickClose(); });
}

void UI_FightSwitchMonster::OnEnable() {
    EventCenter::AddListener(EventListenerType::SwitchFightState, this,
                             &UI_FightSwitchMonster::OnSwitchFightState);
}

void UI_FightSwitchMonster::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::SwitchFightState, this,
                                &UI_FightSwitchMonster::OnSwitchFightState);
}

void UI_FightSwitchMonster::Init(int32_t screenType) {
    type = screenType;
    // A reused screen may still carry a countdown and its timeout action; both are dropped here,
    // so a screen opened by choice cannot run an old one.
    CancelInvoke(kCountDown);
    m_OnTimeout = {};
    if (textCountDown)
        textCountDown->SetText("");
    if (goButtonClose)
        goButtonClose->SetActive(type == kByChoice);
    // Tiles are kept between openings and only the shortfall up to six is fetched. The break on a
    // null tile keeps the loop from running forever when the pool has none to give.
    while (tranContent && listItem.size() < kSlots) {
        engine::Node* tile = PoolManager::Instance()->GetPoolUI("Item_FightSwitchMonster", tranContent);
        if (!tile)
            break;
        listItem.push_back(tile);
    }
    const std::vector<FightMonsterInfo*> team = FightController::Instance()
                                                    ? FightController::Instance()->GetMyListFMInfo()
                                                    : std::vector<FightMonsterInfo*>{};
    // Tiles go by id_pos, so the order of the team list does not matter; a slot without an entry
    // gets null and is hidden by FillTile.
    for (size_t i = 0; i < listItem.size(); ++i) {
        FightMonsterInfo* entry = nullptr;
        for (FightMonsterInfo* candidate : team)
            if (candidate->id_pos == static_cast<int32_t>(i))
                entry = candidate;
        FillTile(listItem[i], static_cast<int>(i), entry);
    }
}

void UI_FightSwitchMonster::FillTile(engine::Node* tile, int place, FightMonsterInfo* entry) {
    const MonsterInfo* monster = entry ? entry->monsterInfo : nullptr;
    Show(tile, "Node", monster != nullptr);
    if (!monster)
        return;
    const JsonModule& tables = *JsonModule::Instance();
    SetText(tile, "Node/TextName",
            monster->infoJson ? tables.GetLanguageStrById(monster->infoJson->idL_name) : "");
    SetText(tile, "Node/TextLevel", "Lv " + std::to_string(monster->level));
    SetText(tile, "Node/TextHp",
            Common::Format("{0}/{1}", {std::to_string(monster->curHp), std::to_string(monster->maxHp)}));
    SetBar(tile, "Node/SliderHp", monster->curHp, monster->maxHp);
    SetBar(tile, "Node/SliderExp", monster->exp, monster->GetMaxExp());
    const bool alive = !monster->IsDie();
    // A living monster on the field gets the label, a living one off the field gets the button,
    // and a fallen one gets neither.
    const bool onField =
        alive && FightController::Instance() && FightController::Instance()->GetFMCtrlById(monster->id);
    Show(tile, "Node/TextOnFight", onField);
    Show(tile, "Node/ButtonFight", alive && !onField);
    std::function<void()> fight;
    // The handler holds the entry by pointer, so the entry must live as long as the tile can be
    // clicked.
    if (alive && !onField)
        fight = [this, entry] { ClickFight(*entry); };
    ShowFightMonsterTile(engine::FindNode(tile, "Node/ImageIcon"), place, monster, fight);
    if (auto* button = engine::FindComponent<engine::Button>(tile, "Node/ButtonFight")) {
        // Tiles are refilled on each Init, and without this the button would also fire the
        // handlers of earlier fillings.
        button->onClick.RemoveAllListeners();
        if (fight)
            button->onClick.AddListener(std::move(fight));
    }
}

void UI_FightSwitchMonster::ClickFight(const FightMonsterInfo& entry) {
    FightController* fight = FightController::Instance();
    if (fight && entry.monsterInfo) {
        // A forced replacement has its own controller call; a switch by choice goes out as an
        // ordinary choice, with the monster's id as its text.
        if (type == kForced)
            fight->ClickChooseSwitchMonster(entry.monsterInfo->id);
        else
            fight->ClickChoose(static_cast<int32_t>(SpecialId::SwitchMonster),
                               std::to_string(entry.monsterInfo->id));
    }
    Close();
}

void UI_FightSwitchMonster::InitByDieSwitch(int32_t screenType, int32_t time, std::function<void()> action) {
    // Init has to come first, since it clears the timeout action, the label and any running
    // countdown that are set up below.
    Init(screenType);
    m_OnTimeout = std::move(action);
    m_CountDown = time;
    if (textCountDown)
        textCountDown->SetText(std::to_string(m_CountDown));
    // The first tick comes after one second: a time of 3 shows 3, 2, 1, 0, and the action runs on
    // the third tick.
    InvokeRepeating(kCountDown, 1.0f, 1.0f, [this] { TickCountDown(); });
}

void UI_FightSwitchMonster::TickCountDown() {
    --m_CountDown;
    if (textCountDown)
        textCountDown->SetText(std::to_string(std::max(m_CountDown, 0)));
    if (m_CountDown > 0)
        return;
    // The timer is stopped and the action moved into a local before the call, so the action may
    // open this screen again without its new countdown being cancelled or the running function
    // being overwritten.
    CancelInvoke(kCountDown);
    if (auto action = std::move(m_OnTimeout))
        action();
}

// The countdown follows the wall clock: the time away is taken off.
void UI_FightSwitchMonster::OnApplicationFocus(bool focused) {
    if (!IsInvoking(kCountDown))
        return;
    const double now = engine::Time::RealtimeSinceStartup();
    if (!focused) {
        m_LostFocusAt = now;
        return;
    }
    // Only whole seconds are taken off: 20 left and 7.8 away gives 13. A negative m_LostFocusAt
    // means no loss of focus was noted, and nothing is deducted.
    if (m_LostFocusAt >= 0)
        m_CountDown -= static_cast<int32_t>(now - m_LostFocusAt);
    m_LostFocusAt = -1;
    if (m_CountDown <= 0) {
        // Set to 1 so that the tick's own decrement lands on 0, which shows 0 and runs the timeout
        // through the usual path.
        m_CountDown = 1;
        TickCountDown();
    }
}

void UI_FightSwitchMonster::OnSwitchFightState() {
    const FightController* fight = FightController::Instance();
    if (type == kForced && fight && fight->curFightState != FightState::ChooseSwitchMonster)
        Close();
}

void UI_FightSwitchMonster::ClickClose() {
    // A forced screen ignores the close request, as a replacement has to be chosen or time out.
    if (type != kByChoice)
        return;
    if (AudioModule::Instance())
        AudioModule::Instance()->PlaySound(SoundType::Button_Close);
    Close();
}

void UI_FightSwitchMonster::Close() {
    CancelInvoke(kCountDown);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
