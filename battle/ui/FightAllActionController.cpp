/*
 * Plays a round's text records, and replacement records, one timed step after another. A repeating
 * tick parses the current record and runs the step that curActionIndex names. A step either moves
 * an index at once or sets isWaitting, and the NextAction that ends the wait lets the next tick go
 * on; a record's last step moves to the next record. A watchdog passes over a record that hangs.
 * Load with Init or InitSwitch, then call BeginAction or BeginSwitchAction; the end is broadcast
 * as RoundFinish or SwitchMonsterFinish.
 */
#include "battle/ui/FightAllActionController.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "base/Log.h"
#include "base/TextTranslation.h"
#include "battle/BattleRecord.h"
#include "battle/ui/EffectController.h"
#include "battle/ui/FightController.h"
#include "battle/ui/FightMonsterController.h"
#include "battle/ui/UI_Fight.h"
#include "config/JsonModule.h"
#include "engine/core/Node.h"
#include "state/Common.h"
#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

// Timer names, used to cancel a timer or ask about it. The one-shot steps all share kStep, so
// cancelling that name drops the pending step whichever method set it.
constexpr const char* kLogicFighting = "LogicFighting";
constexpr const char* kLogicSwitching = "LogicSwitching";
constexpr const char* kNextRound = "NextRound";
constexpr const char* kStep = "Step";

// Both ends belong to the range; 20001 is already the first item code in BattleRecord.
constexpr int32_t kSkillFirst = 10001;
constexpr int32_t kSkillLast = 20000;
constexpr int32_t kMonsterHpItem = 42;
constexpr int32_t kPureStateSkill = 3;

// Empty pieces are kept: "7||3" gives "7", "" and "3", and an empty text gives one empty piece, so
// the result is never empty.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::optional<int32_t> ToInt(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses an empty text, trailing characters and values out of range; a minus sign is
    // accepted, which stands such as -1 need.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Every piece as a number, or nothing when one is not.
std::optional<std::vector<int32_t>> Numbers(std::string_view text, char separator) {
    std::vector<int32_t> numbers;
    // One bad piece refuses the whole text: "5," ends in an empty piece, so it gives nothing
    // rather than {5}.
    for (const std::string& piece : Split(text, separator)) {
        const std::optional<int32_t> n = ToInt(piece);
        if (!n)
            return std::nullopt;
        numbers.push_back(*n);
    }
    return numbers;
}

const JsonModule& Tables() {
    return *JsonModule::Instance();
}

std::string Name(const FightMonsterInfo* info) {
    if (!info || !info->monsterInfo || !info->monsterInfo->infoJson)
        return "";
    return Tables().GetLanguageStrById(info->monsterInfo->infoJson->idL_name);
}

std::string StateName(int32_t id) {
    const AbStateInfoJsonItem* row = Tables().GetAbStateInfoJsonItemById(id);
    return row ? Tables().GetLanguageStrById(row->idL_name) : "";
}

MonsterAbStateData AbState(int32_t id, int32_t num) {
    MonsterAbStateData data;
    data.id = id;
    data.num = num;
    return data;
}

} // namespace

FightAllActionController::FightAllActionController() {
    ClaimInstance();
}

void FightAllActionController::OnEnable() {
    EventCenter::AddListener(EventListenerType::FightAllAction_NextAction, this,
                             &FightAllActionController::OnNextActionEvent);
}

void FightAllActionController::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::FightAllAction_NextAction, this,
                                &FightAllActionController::OnNextActionEvent);
}

FightController& FightAllActionController::Fight() const {
    return *FightController::Instance();
}

void FightAllActionController::Init(std::vector<std::string> list) {
    listRoundData = std::move(list);
    curRoundIndex = 0;
    curActionIndex = 0;
}

// curActionIndex is shared with the round playback, so loading replacements while a round still
// plays would rewind its current record.
void FightAllActionController::InitSwitch(std::vector<std::string> list) {
    listSwitchData = std::move(list);
    curSwitchIndex = 0;
    curActionIndex = 0;
}

// The watchdog is armed from the start too, so a first step that never ends is also moved past.
void FightAllActionController::BeginAction() {
    // Stop has to come first: it cancels the timers of an earlier playback, and after
    // InvokeRepeating it would cancel the new loop as well.
    Stop();
    InvokeRepeating(kLogicFighting, kTick, kTick, [this] { LogicFighting(); });
    ArmWatchdog();
}

void FightAllActionController::BeginSwitchAction() {
    Stop();
    InvokeRepeating(kLogicSwitching, kTick, kTick, [this] { LogicSwitching(); });
    ArmWatchdog();
}

void FightAllActionController::Stop() {
    CancelInvoke();
    isWaitting = false;
}

// The end of a step: the next tick may act again, and the next step gets a full watchdog period.
void FightAllActionController::NextAction() {
    isWaitting = false;
    ++curActionIndex;
    ArmWatchdog();
}

// A blow that lands after the watchdog moved on belongs to no step any more.
void FightAllActionController::OnNextActionEvent() {
    // The attack step waits with no kStep pending, so only then may the event end a step. During a
    // dialog or a hit the timer is pending and the event is ignored.
    if (isWaitting && !IsInvoking(kStep))
        NextAction();
}

// Cancelling first keeps a single watchdog. NextRecord does not rearm it, so records passed over
// without a NextAction use up the same period.
void FightAllActionController::ArmWatchdog() {
    CancelInvoke(kNextRound);
    Invoke(kNextRound, kWatchdog, [this] { NextRound(); });
}

void FightAllActionController::NextRound() {
    Log::Error("Action,保险起见的操作,原则上不会触发\n" +
               Common::Format("curRoundIndex = {0}, curSwitchIndex = {1}, curActionIndex = {2}",
                              {std::to_string(curRoundIndex), std::to_string(curSwitchIndex),
                               std::to_string(curActionIndex)}));
    // Otherwise the abandoned step's NextAction would fire later and push the following record
    // past its first step.
    CancelInvoke(kStep);
    for (FightMonsterController* ctrl : Fight().listFMCtrl)
        ctrl->StopAttCheck();
    // Both indexes move because this method does not ask which playback runs; the idle one is
    // rewound when its list is loaded.
    ++curRoundIndex;
    ++curSwitchIndex;
    curActionIndex = 0;
    isWaitting = false;
    ArmWatchdog();
}

// The side is a piece of a formatted dialog line, so it takes the player's language as the pattern does.
std::string FightAllActionController::GetStringOurOrEnemy(Team t) const {
    return TextTranslation::Translate(t == Fight().ourTeam ? "我方" : "对方");
}

std::string FightAllActionController::Side(const FightMonsterInfo* info) const {
    return info ? GetStringOurOrEnemy(info->team) : "";
}

// isWaitting is left alone: the steps that call this run while it is false, so the next tick
// starts the next record.
void FightAllActionController::NextRecord() {
    ++curRoundIndex;
    curActionIndex = 0;
}

void FightAllActionController::NextSwitchRecord() {
    ++curSwitchIndex;
    curActionIndex = 0;
}

void FightAllActionController::ShowDialog(const std::string& text) {
    if (Fight().uiFight)
        Fight().uiFight->SetDiaLog(text);
    WaitThenNext(time_dialog);
}

void FightAllActionController::WaitThenNext(float seconds) {
    isWaitting = true;
    Invoke(kStep, seconds, [this] { NextAction(); });
}

void FightAllActionController::Refresh() const {
    if (Fight().uiFight)
        Fight().uiFight->UpdateUI();
}

void FightAllActionController::LogicFighting() {
    if (curRoundIndex >= static_cast<int32_t>(listRoundData.size())) {
        // The timers go before the broadcast: a listener that starts the next playback from
        // RoundFinish would lose its fresh watchdog if they were cancelled after it. An empty list
        // ends here on the first tick.
        CancelInvoke(kLogicFighting);
        CancelInvoke(kNextRound);
        EventCenter::BroadCast(EventListenerType::RoundFinish);
        return;
    }
    if (!isWaitting)
        PlayAction(listRoundData[curRoundIndex]);
}

// Runs one step of one record and is called again for each further step, so the text is parsed
// anew each time. "7|10001|-1_1_35_0,0" splits into actor 7, code 10001 and the content, and the
// code's range sends it to ActionSkill. A record that does not split into numbers where they are
// needed is logged and passed over without waiting.
void FightAllActionController::PlayAction(const std::string& sData) {
    if (sData.empty()) {
        Log::Error("Error, PlayAction 字符串为空,sData = " + sData);
        NextRecord();
        return;
    }
    const std::vector<std::string> parts = Split(sData, '|');
    const std::optional<int32_t> actorId = parts.size() < 3 ? std::nullopt : ToInt(parts[0]);
    const std::optional<int32_t> code = parts.size() < 3 ? std::nullopt : ToInt(parts[1]);
    if (!actorId || !code) {
        Log::Error("Error, PlayAction 字符串不规范,sData = " + sData);
        NextRecord();
        return;
    }
    const std::string& content = parts[2];
    if (*code == static_cast<int32_t>(SpecialId::Catch))
        ActionCatch(*actorId, content);
    else if (*code == static_cast<int32_t>(SpecialId::SwitchMonster))
        ActionSwitch(*actorId, content);
    else if (*code == static_cast<int32_t>(SpecialId::RunAway))
        ActionRunAway(*actorId, content);
    else if (*code == static_cast<int32_t>(SpecialId::AbState))
        ActionAbState(*actorId, content);
    else if (*code >= kSkillFirst && *code <= kSkillLast)
        ActionSkill(*actorId, *code, content);
    else if (BattleRecord::IsItemCode(*code))
        ActionUseItem(*actorId, *code, content);
    else {
        Log::Error("Error, PlayAction 未知的行动,sData = " + sData);
        NextRecord();
    }
}

// Content "-1_1" means the target on stand -1, caught. Step 0 announces, step 1 waits as long as
// CatchAction returns, step 2 tells the result. Unreadable content leaves target null and caught
// false, so the record still plays as a failed throw.
void FightAllActionController::ActionCatch(int32_t actorId, const std::string& content) {
    const std::optional<std::vector<int32_t>> pieces = Numbers(content, '_');
    FightMonsterController* target =
        pieces && pieces->size() >= 2 ? Fight().GetFMCtrlByPosId((*pieces)[0]) : nullptr;
    const bool caught = pieces && pieces->size() >= 2 && (*pieces)[1] == 1;
    FightMonsterController* actor = Fight().GetFMCtrlById(actorId);
    switch (curActionIndex) {
    case 0:
        // A thrower with no model on the field is spoken of as our side.
        ShowDialog(Common::Format("{0}使用封印卡",
                                  {actor ? Side(actor->info) : GetStringOurOrEnemy(Fight().ourTeam)}));
        break;
    case 1:
        if (!target) {
            NextAction();
            break;
        }
        WaitThenNext(target->CatchAction(caught));
        break;
    case 2:
        if (caught && target) {
            ShowDialog(Common::Format("捕捉到{0}", {Name(target->info)}));
            target->info->SetFightPos(0, true);
            target->Hide();
        } else {
            ShowDialog("差一点就成功了");
        }
        break;
    default:
        NextRecord();
    }
}

void FightAllActionController::ActionSwitch(int32_t actorId, const std::string& content) {
    const std::optional<int32_t> incomingId = ToInt(content);
    if (!incomingId) {
        Log::Error("Error, PlayAction 字符串不规范,sData = " + content);
        NextRecord();
        return;
    }
    PlaySwitch(actorId, *incomingId, false);
}

// A switch by choice recalls first (steps 0 and 1); a replacement only sends in (from step 2).
void FightAllActionController::PlaySwitch(int32_t outgoingId, int32_t incomingId, bool isReplacement) {
    FightMonsterInfo* outgoing = Fight().GetFMInfoById(outgoingId);
    FightMonsterInfo* incoming = Fight().GetFMInfoById(incomingId);
    // A replacement with curActionIndex 0, 1 and 2 runs steps 2, 3 and 4: announce, send in, end.
    const int32_t step = isReplacement ? curActionIndex + 2 : curActionIndex;
    switch (step) {
    case 0:
        ShowDialog(Common::Format("{0}收回了{1}", {Side(outgoing), Name(outgoing)}));
        break;
    case 1:
        if (FightMonsterController* actor = Fight().GetFMCtrlById(outgoingId))
            actor->OutSideAction();
        WaitThenNext(kSendInStep);
        break;
    case 2:
        ShowDialog(Common::Format("{0}派出{1}", {Side(incoming), Name(incoming)}));
        break;
    case 3:
        SendIn(outgoingId, incoming);
        break;
    default:
        if (isReplacement)
            NextSwitchRecord();
        else
            NextRecord();
    }
}

// Puts the incoming monster in the outgoing one's place in both lists, the roster's field and the
// models, so their order stays as it was. When the monster, its slot, the old model or a new one
// is not to be had, the step waits with no timer and the watchdog moves on.
void FightAllActionController::SendIn(int32_t outgoingId, FightMonsterInfo* incoming) {
    auto& field = Fight().roster.listCurFMInfo;
    auto slot = std::ranges::find_if(field, [outgoingId](const FightMonsterInfo* e) {
        return e->monsterInfo && e->monsterInfo->id == outgoingId;
    });
    if (!incoming || slot == field.end()) {
        isWaitting = true; // nothing to send in: the watchdog ends the record
        return;
    }
    const int32_t stand = (*slot)->id_fightPos;
    incoming->id_fightPos = stand;
    *slot = incoming;
    auto& models = Fight().listFMCtrl;
    // incoming already carries this stand, so it is ruled out explicitly or its own model could
    // match. The search runs from the back and takes the last such model in the list.
    auto old = std::find_if(models.rbegin(), models.rend(), [&](const FightMonsterController* c) {
        return c->info && c->info != incoming && c->info->id_fightPos == stand;
    });
    if (old == models.rend()) {
        isWaitting = true;
        return;
    }
    FightMonsterController* previous = *old;
    auto* fresh = PoolManager::Instance()->GetPoolObj<FightMonsterController>(
        FightMonsterController::kPoolKey, PoolType::FightObj, previous->GetNode()->Parent());
    if (!fresh) {
        isWaitting = true;
        return;
    }
    fresh->Init(incoming);
    *old = fresh;
    // Two monsters claim the stand until this clears the outgoing one.
    if (previous->info)
        previous->info->SetFightPos(0, true);
    previous->Hide();
    fresh->InSideAction();
    isWaitting = true;
    // Listeners hear of the switch before the step ends; incoming is captured as a raw pointer and
    // must outlive the wait.
    Invoke(kStep, kSendInStep, [this, incoming] {
        EventCenter::BroadCast(EventListenerType::SwitchOneMonsterFinish, incoming);
        NextAction();
    });
}

void FightAllActionController::ActionRunAway(int32_t actorId, const std::string& content) {
    const FightMonsterInfo* actor = Fight().GetFMInfoById(actorId);
    // Only 1 is an escape; content that is no number counts as a failed try.
    const bool escaped = ToInt(content).value_or(0) == 1;
    switch (curActionIndex) {
    case 0:
        ShowDialog(Common::Format("{0}{1}想要逃跑", {Side(actor), Name(actor)}));
        break;
    case 1:
        ShowDialog(Common::Format(escaped ? "{0}{1}逃跑了" : "{0}{1}逃跑失败", {Side(actor), Name(actor)}));
        break;
    default:
        NextRecord();
        if (escaped) {
            // Stopping before LeaveFight ends the loop, so an escape leaves the battle without a
            // RoundFinish from here, whatever records remain.
            Stop();
            Fight().LeaveFight();
        }
    }
}

void FightAllActionController::ActionAbState(int32_t actorId, const std::string& content) {
    const std::optional<std::vector<int32_t>> numbers = Numbers(content, ',');
    if (!numbers || numbers->size() < 2) {
        Log::Error("Error,异常状态数据有误, s_content = " + content);
        NextRecord();
        return;
    }
    const int32_t state = (*numbers)[0];
    // What number means depends on the state. For poison and burn it is the amount handed to Hit;
    // for sleep 0 is waking up; for confusion 12 is a blow of 12 against itself, 0 the end of the
    // state and a negative number one more confused turn.
    const int32_t number = (*numbers)[1];
    FightMonsterController* ctrl = Fight().GetFMCtrlById(actorId);
    // Without a model the name and the state still come from the roster; only the hit in step 1
    // needs the model.
    FightMonsterInfo* actor = ctrl ? ctrl->info : Fight().GetFMInfoById(actorId);
    const std::string name = Name(actor);
    const auto removeState = [&] {
        if (actor && actor->monsterInfo)
            actor->monsterInfo->ChangeAbState(AbState(state, 0), false);
        Refresh();
    };
    const bool losesHp = state == static_cast<int32_t>(MonsterAbState::Poisoning) ||
                         state == static_cast<int32_t>(MonsterAbState::Burn) ||
                         (state == static_cast<int32_t>(MonsterAbState::Confusion) && number > 0);
    switch (curActionIndex) {
    case 0:
        switch (static_cast<MonsterAbState>(state)) {
        case MonsterAbState::Poisoning:
        case MonsterAbState::Burn:
            ShowDialog(Common::Format("{0}因{1},减少生命值", {name, StateName(state)}));
            break;
        case MonsterAbState::Numb:
            ShowDialog(Common::Format("{0}{1}了,使用技能失败", {name, StateName(state)}));
            break;
        case MonsterAbState::Sleep:
            if (number != 0) {
                ShowDialog(Common::Format("{0}正在呼呼大睡", {name}));
            } else {
                removeState();
                ShowDialog(Common::Format("{0}醒来了", {name}));
            }
            break;
        case MonsterAbState::Confusion:
            if (number > 0) {
                ShowDialog(Common::Format("{0}混乱,攻击自己", {name}));
            } else if (number == 0) {
                Log::Error("解除混乱");
                removeState();
                ShowDialog(Common::Format("{0}解除了混乱", {name}));
            } else {
                ShowDialog(Common::Format("{0}混乱中", {name}));
            }
            break;
        default:
            ShowDialog("");
        }
        break;
    case 1:
        // With no HP to take, the index moves by itself: no wait, no rearmed watchdog, and the
        // next tick ends the record.
        if (losesHp && ctrl)
            HitEnemy(ctrl, number, 0, "");
        else
            ++curActionIndex;
        break;
    default:
        NextRecord();
    }
}

void FightAllActionController::ActionSkill(int32_t actorId, int32_t code, const std::string& content) {
    const SkillInfoJsonItem* skill = Tables().GetSkillInfoJsonItemById(code);
    // Content "-1_1_35_0,0" is stand -1, hit type 1, damage 35 and the state pair 0,0, which
    // inflicts nothing.
    const std::vector<std::string> pieces = Split(content, '_');
    const std::optional<int32_t> targetPos = pieces.size() >= 4 ? ToInt(pieces[0]) : std::nullopt;
    const std::optional<int32_t> hitType = pieces.size() >= 4 ? ToInt(pieces[1]) : std::nullopt;
    const std::optional<int32_t> damage = pieces.size() >= 4 ? ToInt(pieces[2]) : std::nullopt;
    const std::optional<std::vector<int32_t>> inflicted =
        pieces.size() >= 4 ? Numbers(pieces[3], ',') : std::optional<std::vector<int32_t>>{};
    // A record the playback cannot read is logged and passed, never waited on.
    if (!skill) {
        Log::Error("FightAllActionController异常,没找到该技能, id_choose = " + std::to_string(code));
        NextRecord();
        return;
    }
    if (!targetPos || !hitType || !damage) {
        Log::Error("FightAllActionController异常,长度不对, s_content = " + content);
        NextRecord();
        return;
    }
    if (!inflicted || inflicted->size() < 2) {
        Log::Error("Error,显示异常状态异常 str_abState = " + pieces[3]);
        NextRecord();
        return;
    }
    FightMonsterController* actor = Fight().GetFMCtrlById(actorId);
    FightMonsterController* target = Fight().GetFMCtrlByPosId(*targetPos);
    const FightMonsterInfo* actorInfo = actor ? actor->info : Fight().GetFMInfoById(actorId);
    // The target's factor against the skill's nature: 1 adds no remark, below 1 is weak, above 1
    // strong, and 0 means no effect. A missing target counts as 1. It only steers the playback;
    // the damage comes from the record.
    const float c = target && target->info && target->info->monsterInfo
                        ? target->info->monsterInfo->GetDefNatureNumById(skill->nature)
                        : 1.0f;
    const bool missed = *hitType == 2;
    switch (curActionIndex) {
    case 0:
        ShowDialog(Common::Format("{0}{1}使出技能\n{2}", {Side(actorInfo), Name(actorInfo),
                                                          Tables().GetLanguageStrById(skill->idL_name)}));
        break;
    case 1:
        if (missed) {
            ShowDialog("但是没有命中");
        } else if (c != 0) {
            // No timer is set: FightAllAction_NextAction is what ends this step, or the watchdog
            // if it does not come.
            isWaitting = true;
            if (actor)
                actor->PlayAnimation(skill->attType == 1 ? TriggerType::Att_Trigger
                                                         : TriggerType::Satt_Trigger);
        } else {
            ShowDialog(Common::Format("对{0}无效", {target ? Name(target->info) : ""}));
        }
        break;
    case 2: {
        // After a miss or a no-effect line the record ends here, with no effect, damage or state.
        if (missed || c == 0 || !target) {
            NextRecord();
            break;
        }
        float wait = 0;
        for (const std::string& id : Split(skill->listEffectId, '_')) {
            const std::optional<int32_t> effectId = ToInt(id);
            const EffectInfoJsonItem* row =
                effectId ? Tables().GetEffectInfoJsonItemById(*effectId) : nullptr;
            if (!row)
                continue;
            // The longest effect decides when the hit lands: rows of 1.5 and 2 give 2. A row
            // counts even if the pool yields no node for it.
            wait = std::max(wait, row->deleteTime);
            engine::Node* node = PoolManager::Instance()->GetPoolObj(
                row->effectName, PoolType::Effect, target->modelGO ? target->modelGO : target->GetNode());
            if (!node)
                continue;
            auto* effect = node->GetComponent<EffectController>();
            if (!effect)
                effect = node->AddComponent<EffectController>();
            effect->Init(*row, actor, target);
        }
        // No hit and no HP change for this kind; step 3 then applies the state.
        if (skill->attType == kPureStateSkill) {
            WaitThenNext(wait);
            break;
        }
        // With a negative delay no hit animation is asked for.
        if (skill->delayEnemyHitAni >= 0)
            target->HitAni(skill->delayEnemyHitAni);
        std::string hit = *hitType == 1 ? "命中要害" : "";
        // A critical hit with factor 2 reads "命中要害，效果拔群"; the comma appears only between two
        // parts. Left empty, the text keeps HitEnemy from touching the dialog.
        if (c < 1)
            hit += std::string(hit.empty() ? "" : "，") + "效果很小";
        else if (c > 1)
            hit += std::string(hit.empty() ? "" : "，") + "效果拔群";
        HitEnemy(target, *damage, wait, hit);
        break;
    }
    case 3:
        // State id 0 means none inflicted. The state is set before the refresh, so the screen can
        // show it along with the line.
        if ((*inflicted)[0] != 0 && target && target->info && target->info->monsterInfo) {
            target->info->monsterInfo->ChangeAbState(AbState((*inflicted)[0], (*inflicted)[1]), true);
            Refresh();
            ShowDialog(Common::Format("{0}{1}了", {Name(target->info), StateName((*inflicted)[0])}));
        } else {
            NextRecord();
        }
        break;
    default:
        NextRecord();
    }
}

void FightAllActionController::ActionUseItem(int32_t actorId, int32_t code, const std::string& content) {
    const ItemInfoJsonItem* item = Tables().GetItemInfoJsonItemById(code);
    const FightMonsterInfo* actor = Fight().GetFMInfoById(actorId);
    switch (curActionIndex) {
    case 0:
        ShowDialog(
            Common::Format("{0}{1}使用物品{2}", {Side(actor), Name(actor),
                                                 item ? Tables().GetLanguageStrById(item->idL_name) : ""}));
        break;
    case 1: {
        if (!item) {
            Log::Error("ActionUseItem,没找到该物品, id_choose = " + std::to_string(code));
            NextRecord();
            break;
        }
        const std::optional<int32_t> receiverId = ToInt(content);
        FightMonsterInfo* receiver = receiverId ? Fight().GetFMInfoById(*receiverId) : nullptr;
        if (item->itemType != kMonsterHpItem || !receiver || !receiver->monsterInfo) {
            NextRecord();
            break;
        }
        const auto amount = static_cast<int32_t>(item->value);
        // A receiver on the field with a model gets the visible change and its pause; one off the
        // field has its HP changed at once.
        FightMonsterController* ctrl =
            receiver->id_fightPos != 0 ? Fight().GetFMCtrlById(*receiverId) : nullptr;
        if (ctrl) {
            ChangeMonsterHp(ctrl, amount, 1.0f);
        } else {
            receiver->monsterInfo->ChangeCurHp(amount);
            NextAction();
        }
        break;
    }
    default:
        NextRecord();
    }
}

// Two chained timers under kStep: after waitTime the hit and its text, after kHitPause the check
// for a faint. isWaitting holds through both, and NextRound can cancel either one. ctrl must not
// be null and must live until the end of the chain.
void FightAllActionController::HitEnemy(FightMonsterController* ctrl, int32_t hitNum, float waitTime,
                                        const std::string& sHit) {
    isWaitting = true;
    Invoke(kStep, waitTime, [this, ctrl, hitNum, sHit] {
        ctrl->Hit(hitNum);
        if (!sHit.empty() && Fight().uiFight)
            Fight().uiFight->SetDiaLog(sHit);
        Invoke(kStep, kHitPause, [this, ctrl] { EndAfterHpChange(ctrl); });
    });
}

// The same chain as HitEnemy, with ChangeHp in place of Hit and no text.
void FightAllActionController::ChangeMonsterHp(FightMonsterController* ctrl, int32_t changeNum,
                                               float waitTime) {
    isWaitting = true;
    Invoke(kStep, waitTime, [this, ctrl, changeNum] {
        ctrl->ChangeHp(changeNum);
        Invoke(kStep, kHitPause, [this, ctrl] { EndAfterHpChange(ctrl); });
    });
}

// A fainted monster holds the step for kFaintPause after DieAni starts; otherwise the step ends at
// once.
void FightAllActionController::EndAfterHpChange(FightMonsterController* ctrl) {
    if (ctrl->info && ctrl->info->monsterInfo && ctrl->info->monsterInfo->IsDie()) {
        ctrl->DieAni();
        Invoke(kStep, kFaintPause, [this] { NextAction(); });
        return;
    }
    NextAction();
}

void FightAllActionController::LogicSwitching() {
    if (curSwitchIndex >= static_cast<int32_t>(listSwitchData.size())) {
        // Cancelled before the broadcast for the same reason as in LogicFighting.
        CancelInvoke(kLogicSwitching);
        CancelInvoke(kNextRound);
        Log::Error("所有替换完毕");
        EventCenter::BroadCast(EventListenerType::SwitchMonsterFinish);
        return;
    }
    if (isWaitting)
        return;
    const std::vector<std::string> parts = Split(listSwitchData[curSwitchIndex], '|');
    const std::optional<int32_t> fallen = parts.size() >= 3 ? ToInt(parts[0]) : std::nullopt;
    const std::optional<int32_t> code = parts.size() >= 3 ? ToInt(parts[1]) : std::nullopt;
    const std::optional<int32_t> incoming = parts.size() >= 3 ? ToInt(parts[2]) : std::nullopt;
    // An empty code compares unequal to any number, so this covers an unreadable one too. Such a
    // record is passed over without a log line, and the next tick takes the next.
    if (!fallen || !incoming || code != static_cast<int32_t>(SpecialId::SwitchMonster)) {
        NextSwitchRecord();
        return;
    }
    PlaySwitch(*fallen, *incoming, true);
}
