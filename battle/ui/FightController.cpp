/*
 * Runs the client's side of a battle as a state machine: it keeps the roster, the models on the
 * stage and the battle screen in step with the server's data. A battle enters through the
 * callbacks given to FightHandOff; SwitchFightState then does the work of each phase, and events
 * from the network and the playback push it to the next one. A normal round goes from Choose to
 * ChooseFinish, then Fighting once the records arrive, and OnRoundFinish reports back or shows the
 * result. Models point into the roster's entries, so a roster rebuild must first detach or hide
 * them.
 */
#include "battle/ui/FightController.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/LogModule.h"
#include "app/NewMonsterScreen.h"
#include "app/PoolManager.h"
#include "base/Log.h"
#include "battle/BattleBagMirror.h"
#include "battle/FightMath.h"
#include "battle/ui/FightAllActionController.h"
#include "battle/ui/FightFinishUI.h"
#include "battle/ui/FightMonsterController.h"
#include "battle/ui/UI_Fight.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "net/session/ClientFightNpcModule.h"
#include "state/Common.h"
#include "state/FightMonsterInfo.h"
#include "state/MonsterInfo.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"

#include <algorithm>

namespace {

// Timer names, so that a pending call can be cancelled. Choosing an action and choosing a
// replacement share kAutoChoose, so one CancelInvoke stops the timer of whichever phase is
// running.
constexpr const char* kAutoChoose = "AutoChoose";
constexpr const char* kDoReady = "DoReady";

// The names are indexed by the enum's value, so their order must follow FightState. States can
// arrive as plain integers from outside; the cast to size_t turns a negative one into a huge
// index, so one bounds check catches both ends and gives "?".
const char* StateName(FightState state) {
    static const char* const kNames[] = {"Ready",
                                         "Choose",
                                         "ChooseFinish",
                                         "Fighting",
                                         "ChooseSwitchMonster",
                                         "WaitOtherSwitchMonster",
                                         "SwitchMonster",
                                         "Finish"};
    const auto index = static_cast<size_t>(state);
    return index < std::size(kNames) ? kNames[index] : "?";
}

// Gives -1 when there is no GameManager, so callers need no null check of their own.
int32_t LocalRoleId() {
    return GameManager::Instance() ? GameManager::Instance()->id_info : -1;
}

// May be null, so callers test it before use.
FightAllActionController* Playback() {
    return FightAllActionController::Instance();
}

} // namespace

FightController::FightController() = default;
FightController::~FightController() = default;

void FightController::Awake() {
    // Only the object that holds the instance goes on to look up the stage and register with
    // FightHandOff; a second one stops here and leaves the first one's callbacks in place.
    ClaimInstance();
    if (!IsInstance())
        return;
    // The stage and the camera are found in this node's own scene, which is not yet the active one
    // while it is being built.
    engine::Node* scene = GetNode()->Root();
    mainCamera = scene->FindDeep("Main Camera");
    nodeFight = GetNode()->Name() == "NodeFight" ? GetNode() : scene->FindDeep("NodeFight");
    // With no NodeFight in the scene this node serves as the stage, so nodeFight is not null from
    // here on. The two side nodes can still be missing, which is only logged.
    if (!nodeFight)
        nodeFight = GetNode();
    nodeOur = nodeFight->FindChild("NodeOur");
    nodeEnemys = nodeFight->FindChild("NodeEnemys");
    if (!nodeOur || !nodeEnemys)
        Log::Error("FightController: NodeFight lacks NodeOur or NodeEnemys");
    // The three callbacks capture this, so OnDestroy has to replace them with empty ones before
    // the object goes away.
    FightHandOff::SetBattleSide({
        [this](const FightData& data) { EnterFight(data); },
        [this](int32_t id, FightType type, Opponents opponents) {
            EnterFight(id, type, std::move(opponents));
        },
        [this] { Hide(); },
    });
}

// Fetches the screen once and hides it straight away; entering a battle shows it again. Later code
// tests uiFight, so a screen that could not be fetched leaves the battle running without its
// panels.
void FightController::Start() {
    if (!IsInstance() || uiFight)
        return;
    uiFight = PoolManager::Instance()->ShowUI<UI_Fight>("UI_Fight");
    nodeFightUI = uiFight ? uiFight->GetNode() : nullptr;
    m_FightUI = nodeFightUI ? nodeFightUI->Ref() : engine::NodeRef{};
    ShowScreen(false);
}

// The battle screen lives under the canvas, which outlives the game scene: it goes back to the pool
// so the next game scene's controller takes it again.
void FightController::OnDestroy() {
    if (engine::Node* screen = m_FightUI.Get(); screen && PoolManager::Instance())
        PoolManager::Instance()->putPoolObj(screen, PoolType::GameUI);
    // This test has to come before ReleaseInstance: only the current instance may clear the
    // hand-off, or a rejected duplicate would cut off the working controller.
    if (IsInstance())
        FightHandOff::SetBattleSide({});
    ReleaseInstance();
}

void FightController::OnEnable() {
    Listen(true);
}

void FightController::OnDisable() {
    Listen(false);
}

// Adding and removing run through the same list, so a new event needs just one line here and
// cannot be left registered after OnDisable.
void FightController::Listen(bool on) {
    using E = EventListenerType;
    const auto bind = [on, this](E type, auto function) {
        if (on)
            EventCenter::AddListener(type, this, function);
        else
            EventCenter::RemoveListener(type, this, function);
    };
    bind(E::UpdateFightRoundData, &FightController::OnUpdateFightRoundData);
    bind(E::RoundFinish, &FightController::OnRoundFinish);
    bind(E::SwitchToFightState, &FightController::OnSwitchToFightState);
    bind(E::SwitchMonsterData, &FightController::OnSwitchMonsterData);
    bind(E::UpdateFightFinishData, &FightController::OnUpdateFightFinishData);
    bind(E::UpdateFightSwitchData, &FightController::OnUpdateFightSwitchData);
    bind(E::SwitchMonsterFinish, &FightController::OnSwitchMonsterFinish);
    bind(E::UpdateFightCatchMonsterId, &FightController::OnUpdateFightCatchMonsterId);
    bind(E::LogicConnectAgain, &FightController::OnLogicConnectAgain);
    bind(E::UpdateConnectAgain, &FightController::OnUpdateConnectAgain);
    bind(E::Login_OK, &FightController::OnLoginAgain);
    bind(E::FightMonsterObjHide, &FightController::OnFightMonsterObjHide);
    bind(E::FightChoiceRefused, &FightController::OnFightChoiceRefused);
}

void FightController::ShowScreen(bool show) {
    if (nodeFightUI)
        nodeFightUI->SetActive(show);
}

void FightController::Dialog(const std::string& text) {
    if (uiFight)
        uiFight->SetDiaLog(text);
}

// Takes a model from the pool, places it under the side its entry belongs to and binds it to that
// entry. Returns null when the pool gives nothing; callers then leave that monster out of
// listFMCtrl.
FightMonsterController* FightController::MakeModel(FightMonsterInfo* entry) {
    engine::Node* parent = entry->team == ourTeam ? nodeOur : nodeEnemys;
    auto* model = PoolManager::Instance()->GetPoolObj<FightMonsterController>(
        FightMonsterController::kPoolKey, PoolType::FightObj, parent);
    if (model)
        model->Init(entry);
    return model;
}

// The battle view of the stage: the positive side looks from behind stand 1, the other from
// behind stand -1.
void FightController::PlaceCamera(bool isPositive) {
    if (!mainCamera || !nodeFight)
        return;
    // The two views are a half turn apart around the stage: x and z change sign, (-0.05, -4.24)
    // against (0.05, 4.24), and the yaw goes from -12.5 to 167.5, a difference of 180. Change one
    // side's numbers and the other must follow, or the players see different framings.
    const Vec3 pos = nodeFight->WorldPosition();
    mainCamera->SetWorldPosition(pos + (isPositive ? Vec3{-0.05f, 1.5f, -4.24f} : Vec3{0.05f, 1.5f, 4.24f}));
    mainCamera->SetLocalEulerAngles(isPositive ? Vec3{13.18f, -12.5f, 0} : Vec3{13.18f, 167.5f, 0});
}

// Starts a new battle from local data, before the server has sent a full FightData: the roster is
// provisional and is rebuilt by UpdateFight when the first round's data comes.
void FightController::EnterFight(int32_t id, FightType type, Opponents opponents) {
    id_fight = id;
    fightType = type;
    isFightFinish = false;
    id_catchMonster = 0;
    // The models and their panels still point into the old roster: let them go before it is replaced.
    HideModels();
    RoleInfo& local = *GameManager::Instance()->roleInfo;
    roster.SetProvisional(local, std::move(opponents));
    // Entering Choose adds one, so starting from 0 makes the first choice round 1.
    curRound = 0;
    for (const auto& team : roster.listTeam)
        FightMath::Instance().FightMonsterBeFull(team);
    roster.listCurFMInfo = FightMath::Instance().GetListCurFMInfo(fightType, roster.listTeam);
    for (FightMonsterInfo* entry : roster.listCurFMInfo)
        if (FightMonsterController* model = MakeModel(entry))
            listFMCtrl.push_back(model);
    ShowScreen(true);
    if (uiFight)
        uiFight->Init(roster.listCurFMInfo);
    SwitchFightState(FightState::Ready);
    PlaceCamera(local.listFightingFMInfo.empty() || local.listFightingFMInfo.front()->isPositive);
    if (LogModule::Instance())
        LogModule::Instance()->AddFightData(GetFightData(), true);
}

// Rebuilds the roster from the server's data while keeping the models of monsters still on the
// field, so they are rebound rather than hidden and fetched again. It leaves curFightState alone:
// callers check or switch the state afterwards. It also clears the finish flag and the caught id,
// so those messages count only when they come after the data of the round they belong to.
void FightController::UpdateFight(const FightData& fightData) {
    id_fight = fightData.id_fight;
    fightType = static_cast<FightType>(fightData.fightType);
    curRound = fightData.curRound;
    isFightFinish = false;
    id_catchMonster = 0;
    // The old entries die with the rebuild: models forget them first.
    for (FightMonsterController* model : listFMCtrl)
        model->info = nullptr;
    roster.UpdateFight(fightData, LocalRoleId());
    ShowScreen(true);
    // Hiding a model broadcasts FightMonsterObjHide, which edits listFMCtrl: walk a copy.
    const std::vector<FightMonsterController*> previous = std::move(listFMCtrl);
    listFMCtrl.clear();
    // With info already cleared, shownId is what still tells which monster a model displays. The
    // walk goes backwards and inserts at the front, which keeps the order: from A, B, C with B
    // gone, C is kept, B hidden, then A is put before C, giving A, C.
    std::vector<FightMonsterController*> kept;
    for (auto it = previous.rbegin(); it != previous.rend(); ++it) {
        FightMonsterController* model = *it;
        const int32_t id = model->shownId;
        const bool onField = std::ranges::any_of(roster.listCurFMInfo, [id](const FightMonsterInfo* e) {
            return e->monsterInfo && e->monsterInfo->id == id;
        });
        if (onField)
            kept.insert(kept.begin(), model);
        else
            model->Hide();
    }
    listFMCtrl = std::move(kept);
    // Each entry reuses the kept model showing the same monster id, or gets a new one from the
    // pool. Init must run on reused models too, since their info was set to null above and would
    // otherwise stay unbound.
    for (FightMonsterInfo* entry : roster.listCurFMInfo) {
        auto same = std::ranges::find_if(listFMCtrl, [entry](const FightMonsterController* m) {
            return entry->monsterInfo && m->shownId == entry->monsterInfo->id;
        });
        if (same != listFMCtrl.end())
            (*same)->Init(entry);
        else if (FightMonsterController* model = MakeModel(entry))
            listFMCtrl.push_back(model);
    }
    PlaceCamera(true);
    if (uiFight)
        uiFight->Init(roster.listCurFMInfo);
}

// Picks up the phase named in the server's data. Only the two choosing phases can be resumed; for
// other values an error is logged and shown, and the state stays as it was.
void FightController::ResumeInState(const FightData& fightData) {
    const auto state = static_cast<FightState>(fightData.curFightState);
    if (state == FightState::ChooseSwitchMonster) {
        SwitchFightState(FightState::ChooseSwitchMonster);
    } else if (state == FightState::Choose) {
        // Entering Choose raises curRound again, so it is lowered first: data for round 5 goes to
        // 4 here and back to 5 there.
        --curRound;
        SwitchFightState(FightState::Choose);
    } else {
        const std::string message =
            Common::Format("断线重连出错\n状态不对\ncurFightState = {0}", {StateName(curFightState)});
        Log::Error(message);
        PoolManager::Instance()->ShowUIClickTips(message);
    }
    if (LogModule::Instance())
        LogModule::Instance()->AddFightData(fightData, true);
}

void FightController::EnterFight(const FightData& fightData) {
    UpdateFight(fightData);
    ResumeInState(fightData);
}

// Stops what could still act on the battle, the auto-choose timer and the playback, before the
// models are released and the screen is hidden.
void FightController::Hide() {
    CancelInvoke(kAutoChoose);
    if (Playback())
        Playback()->Stop();
    HideModels();
    ShowScreen(false);
}

// Hiding a model broadcasts FightMonsterObjHide, which edits listFMCtrl: the list is let go first.
void FightController::HideModels() {
    const std::vector<FightMonsterController*> models = std::move(listFMCtrl);
    listFMCtrl.clear();
    for (auto it = models.rbegin(); it != models.rend(); ++it)
        (*it)->Hide();
}

void FightController::LeaveFight() {
    FightHandOff::SwitchFightBack();
    Hide();
}

// Sets the state before running its entry work, because that work may switch again at once: Choose
// with nobody left to choose moves to ChooseFinish inside EnterState. The inner switch then
// broadcasts first and the outer one after it, both with curFightState at ChooseFinish. The menu
// is set before EnterState for the same reason; done afterwards, the outer call would reopen it.
void FightController::SwitchFightState(FightState toState) {
    Log::Info(std::string("切换状态: ") + StateName(toState));
    curFightState = toState;
    if (uiFight)
        uiFight->ShowMenu(toState == FightState::Choose);
    EnterState(toState);
    EventCenter::BroadCast(EventListenerType::SwitchFightState);
}

// The entries of the models on the stage, skipping unbound ones. The pointers belong to the roster
// and are good only until it is rebuilt.
std::vector<const FightMonsterInfo*> FightController::FieldEntries() const {
    std::vector<const FightMonsterInfo*> list;
    for (const FightMonsterController* model : listFMCtrl)
        if (model->info)
            list.push_back(model->info);
    return list;
}

// The entry work of each phase. Phases that wait for a player arm the auto-choose timer, the two
// that wait for the server send the choices, and the playback phases hand over to
// FightAllActionController.
void FightController::EnterState(FightState state) {
    const bool arena = fightType == FightType::Arena;
    switch (state) {
    case FightState::Ready:
        if (uiFight) {
            uiFight->ShowRound(false);
            uiFight->ShowDialog(false);
        }
        Invoke(kDoReady, kReadyDelay, [this] { DoReady(); });
        break;
    case FightState::Choose:
        listFMData.clear();
        // An id of -1 means "not chosen yet" to CheckCanFight, so old choices must be wiped before
        // it runs; otherwise last round's choices would count as this round's and the phase would
        // end at once.
        for (FightMonsterController* model : listFMCtrl)
            if (model->info)
                model->info->SetChoose(-1, "");
        ++curRound;
        if (uiFight)
            uiFight->SetTextRound(curRound);
        Dialog("请选择");
        CheckCanFight();
        // AutoChoose looks at the switch and the state when it fires, so the timer can be armed
        // whether or not auto-choosing is on, and one that fires after the phase has moved on does
        // nothing.
        Invoke(kAutoChoose, kAutoChooseDelay, [this] { AutoChoose(); });
        break;
    case FightState::ChooseFinish:
        Dialog(arena ? "等待对方玩家选择" : "选择完毕");
        ClientFightNpcModule::Instance().ChooseFinish_C2S(id_fight, LocalRoleId(), FieldEntries());
        break;
    case FightState::Fighting:
        if (Playback())
            Playback()->BeginAction();
        break;
    case FightState::ChooseSwitchMonster:
        // For replacements 0 is the "not chosen yet" value that CheckCanSwitch looks for, so this
        // reset has to come first.
        for (FightMonsterController* model : listFMCtrl)
            if (model->info)
                model->info->SetChooseSwitchId(0);
        Dialog("请选择");
        CheckCanSwitch();
        Invoke(kAutoChoose, kAutoChooseDelay, [this] { AutoChoose(); });
        break;
    case FightState::WaitOtherSwitchMonster:
        Dialog(arena ? "等待对方玩家选择精灵出战" : "选择完毕");
        ClientFightNpcModule::Instance().ChooseFMFinish_C2S(id_fight, LocalRoleId(), ourTeam, FieldEntries());
        break;
    case FightState::SwitchMonster:
        if (Playback())
            Playback()->BeginSwitchAction();
        break;
    case FightState::Finish:
        ShowFinish();
        break;
    }
}

void FightController::DoReady() {
    if (uiFight) {
        uiFight->ShowRound(true);
        uiFight->ShowDialog(true);
    }
    SwitchFightState(FightState::Choose);
}

// Asks for one choice at a time: it stops at the first monster without a choice, and ClickChoose
// calls it again after storing the answer. With two monsters the first call offers the first, the
// next call the second, and the third finds none and moves to ChooseFinish.
void FightController::CheckCanFight() {
    for (FightMonsterController* model : listFMCtrl) {
        if (model->info && model->info->team == Team::Team_1 && model->info->curChooseId == -1) {
            curChooseFMCtrl = model;
            if (uiFight)
                uiFight->UpdateChoose(model);
            return;
        }
    }
    SwitchFightState(FightState::ChooseFinish);
}

// Takes a choice from the player or from AutoChoose. The timer and countdown stop in either case,
// but an answer that comes outside Choose, or when the chooser has lost its entry to a rebuild, is
// dropped.
void FightController::ClickChoose(int32_t id_choose, const std::string& info) {
    CancelInvoke(kAutoChoose);
    if (uiFight)
        uiFight->ShowCountDown(false);
    if (curFightState != FightState::Choose || !curChooseFMCtrl || !curChooseFMCtrl->info)
        return;
    curChooseFMCtrl->info->SetChoose(id_choose, info);
    CheckCanFight();
}

// The replacement's counterpart of CheckCanFight: it offers our fallen monsters one by one. When
// none of ours has fallen it goes straight to WaitOtherSwitchMonster, so the message is sent even
// by a side with nothing to replace.
void FightController::CheckCanSwitch() {
    for (FightMonsterController* model : listFMCtrl) {
        const FightMonsterInfo* entry = model->info;
        if (entry && entry->team == ourTeam && entry->monsterInfo && entry->monsterInfo->IsDie() &&
            entry->curChooseSwitchId == 0) {
            Log::Error("选择替换精灵");
            curChooseSwitchCtrl = model;
            if (uiFight)
                uiFight->OpenForcedSwitch(kSwitchCountDown);
            Dialog("请选择精灵出战");
            return;
        }
    }
    SwitchFightState(FightState::WaitOtherSwitchMonster);
}

void FightController::ClickChooseSwitchMonster(int32_t id_monster) {
    CancelInvoke(kAutoChoose);
    if (uiFight)
        uiFight->ShowCountDown(false);
    if (curFightState != FightState::ChooseSwitchMonster || !curChooseSwitchCtrl ||
        !curChooseSwitchCtrl->info)
        return;
    curChooseSwitchCtrl->info->SetChooseSwitchId(id_monster);
    CheckCanSwitch();
}

// The replacement looks in the fallen monster's own role: the one being replaced.
void FightController::AutoChoose() {
    if (!isAutoChoose)
        return;
    if (curFightState == FightState::ChooseSwitchMonster) {
        const FightMonsterInfo* fallen = curChooseSwitchCtrl ? curChooseSwitchCtrl->info : nullptr;
        const FightMonsterInfo* next =
            fallen && fallen->monsterInfo && fallen->monsterInfo->roleInfo
                ? FightMath::Instance().GetNextCanFightMonster(*fallen->monsterInfo->roleInfo)
                : nullptr;
        if (next)
            ClickChooseSwitchMonster(next->monsterInfo->id);
        else
            Log::Error("选择替换死亡精灵报错，没有找到能替补上场的精灵");
    } else if (curFightState == FightState::Choose && curChooseFMCtrl && curChooseFMCtrl->info) {
        FightMonsterInfo& chooser = *curChooseFMCtrl->info;
        if (FightMath::Instance().AutoChoose(chooser, roster.listCurFMInfo)) {
            // The automatic choice is written into the entry, so it is copied out, the entry is
            // set back to "not chosen", and the copy goes through ClickChoose like a player's tap.
            // The string has to be a real copy: SetChoose(-1, "") would empty a reference before
            // it is used.
            const int32_t id = chooser.curChooseId;
            const std::string info = chooser.curChooseInfo;
            chooser.SetChoose(-1, "");
            ClickChoose(id, info);
        }
    }
}

// Turning it on in the middle of a choice answers at once instead of waiting for the timer;
// turning it off also cancels a timer already armed.
void FightController::ChangeAutoChoose() {
    isAutoChoose = !isAutoChoose;
    if (uiFight)
        uiFight->UpdateAutoChoose();
    CancelInvoke(kAutoChoose);
    if (isAutoChoose)
        AutoChoose();
}

// The local role's fighting monsters: the first role of our side holding a monster it owns.
std::vector<FightMonsterInfo*> FightController::GetMyListFMInfo() const {
    std::vector<FightMonsterInfo*> list;
    for (const auto& team : roster.listTeam)
        for (const RoleInfo* role : team) {
            const bool mine = std::ranges::any_of(role->listFightingFMInfo, [this](const auto& entry) {
                return entry->team == ourTeam && entry->monsterInfo &&
                       entry->monsterInfo->id_info == LocalRoleId();
            });
            if (!mine)
                continue;
            // Hands out the whole list of that role, as plain pointers the role still owns; they
            // must not be kept past the next roster rebuild.
            for (const auto& entry : role->listFightingFMInfo)
                list.push_back(entry.get());
            return list;
        }
    return list;
}

FightMonsterController* FightController::GetFMCtrlByPosId(int32_t id_fightPos) const {
    for (FightMonsterController* model : listFMCtrl)
        if (model->info && model->info->id_fightPos == id_fightPos)
            return model;
    return nullptr;
}

// Finds only monsters that have a bound model on the stage; GetFMInfoById searches the teams of
// the roster instead and needs no model. Returns null when there is no match.
FightMonsterController* FightController::GetFMCtrlById(int32_t id) const {
    for (FightMonsterController* model : listFMCtrl)
        if (model->info && model->info->monsterInfo && model->info->monsterInfo->id == id)
            return model;
    return nullptr;
}

FightMonsterInfo* FightController::GetFMInfoById(int32_t id_monsterSql) const {
    return FightMath::Instance().GetFMInfoById(roster.listTeam, id_monsterSql);
}

FightData FightController::GetFightData() const {
    return roster.GetFightData(id_fight, fightType, curFightState, curRound);
}

void FightController::LogRoster(const std::string& first) const {
    Log::Error(first);
    std::string dump = "打印信息:\n";
    for (const auto& team : roster.listTeam)
        for (const RoleInfo* role : team)
            for (const auto& entry : role->listFightingFMInfo)
                dump += entry->GetLogInfo() + "\n";
    Log::Error(dump);
}

void FightController::OnUpdateFightRoundData(const FightData& fightData,
                                             const std::vector<std::string>& listRoundData) {
    // Counted as the records arrive, in the order of the server's messages, so the bag the server
    // sends when the battle ends overwrites the count rather than being counted down again. The
    // entries still hold the choices the records answer until the rebuild.
    if (BattleBagMirror::CountDown(GameManager::Instance()->roleInfo->listItemInfo, listRoundData,
                                   GetMyListFMInfo()))
        EventCenter::BroadCast(EventListenerType::UpdateAllItemInfo);
    // The phase is still the old one after the rebuild, so the check below can compare it with the
    // phases in which round data is expected. A mismatch is logged with the roster, and the
    // records are played all the same.
    UpdateFight(fightData);
    if (curFightState != FightState::Choose && curFightState != FightState::ChooseFinish)
        LogRoster(std::string("Error，下发回合信息时，状态错误 curFightState = ") + StateName(curFightState));
    // The records must be in place before the switch, because entering Fighting starts the
    // playback with BeginAction.
    if (Playback())
        Playback()->Init(listRoundData);
    SwitchFightState(FightState::Fighting);
}

// The same sequence as for round data, with the replacement records: rebuild, check the phase,
// load the playback, then switch so that BeginSwitchAction has its list.
void FightController::OnUpdateFightSwitchData(const FightData& fightData,
                                              const std::vector<std::string>& listSwitchData) {
    UpdateFight(fightData);
    if (curFightState != FightState::ChooseSwitchMonster &&
        curFightState != FightState::WaitOtherSwitchMonster)
        LogRoster(std::string("Error，下发替补精灵信息时，状态错误 curFightState = ") +
                  StateName(curFightState));
    if (Playback())
        Playback()->InitSwitch(listSwitchData);
    std::string summary = Common::Format("战场id:{0},替补精灵:\n", {std::to_string(id_fight)});
    for (size_t i = 0; i < listSwitchData.size(); ++i)
        summary += Common::Format("第{0}个精灵替补:{1}\n", {std::to_string(i + 1), listSwitchData[i]});
    for (const FightMonsterInfo* entry : roster.listCurFMInfo)
        summary += Common::Format(
            "id:{0},fmInfo:{1}\n",
            {std::to_string(entry->monsterInfo ? entry->monsterInfo->id : 0), entry->GetLogInfo()});
    Log::Error(summary);
    SwitchFightState(FightState::SwitchMonster);
}

void FightController::OnSwitchToFightState(int toFightState) {
    SwitchFightState(static_cast<FightState>(toFightState));
}

void FightController::OnSwitchMonsterData(const std::vector<FightMonsterData>& list) {
    listFMData = list;
    if (curFightState == FightState::WaitOtherSwitchMonster)
        SwitchFightState(FightState::SwitchMonster);
}

// Only stores the result. The playback is still showing the last round, so the finish screen waits
// for OnRoundFinish, which reads the flag.
void FightController::OnUpdateFightFinishData(const FightFinish_S2C& data) {
    isFightFinish = true;
    fightFinishData = data;
}

void FightController::OnUpdateFightCatchMonsterId(int id) {
    id_catchMonster = id;
}

// The end of a round's playback is where the battle forks: with a stored result it shows the
// finish, otherwise it tells the server this client is done with the round.
void FightController::OnRoundFinish() {
    if (isFightFinish)
        SwitchFightState(FightState::Finish);
    else
        ClientFightNpcModule::Instance().RoundFinish_C2S(id_fight, LocalRoleId());
}

void FightController::OnSwitchMonsterFinish() {
    ClientFightNpcModule::Instance().SwitchFinish_C2S(id_fight, LocalRoleId());
}

void FightController::ShowFinish() {
    ShowScreen(false);
    if (auto* finish = PoolManager::Instance()->ShowUI<FightFinishUI>("FightFinishUI")) {
        // Falls back to a default result when Finish is entered without one having been stored.
        const FightFinish_S2C data = fightFinishData.value_or(FightFinish_S2C{});
        finish->Init(data.finishType, data.exp_role, data.listReward);
    }
    // 0 means nothing was caught. Otherwise the monster is looked up in the player's own list, and
    // the extra screen is left out if it is not found there.
    if (id_catchMonster == 0)
        return;
    const RoleInfo& role = *GameManager::Instance()->roleInfo;
    if (MonsterInfo* caught = MonsterModule::GetMonsterInfoById(role.listMonsterInfo, id_catchMonster))
        if (auto* screen = PoolManager::Instance()->ShowUI<NewMonsterScreen>("UI_MonsterNewInfo"))
            screen->Init(*caught);
}

// Both resumes stop the playback; a battle that ended meanwhile leaves with its tip. True when the
// battle goes on.
bool FightController::BeginResume(const char* logLine, bool isTrue) {
    Log::Error(logLine);
    if (Playback())
        Playback()->Stop();
    if (isTrue)
        return true;
    // The current list is emptied before leaving, so nothing of the ended battle counts as being
    // on the field.
    roster.listCurFMInfo.clear();
    LeaveFight();
    PoolManager::Instance()->ShowUIClickTips("在您暂离游戏期间，战斗已结束。");
    return false;
}

void FightController::OnLogicConnectAgain(bool isTrue, const FightData& fightData) {
    if (BeginResume("登录重连", isTrue))
        EnterFight(fightData);
}

// A login that names no battle while one is on screen: it ended on the server unseen, its last
// replies lost with the connection. Asked for again, the server's "no battle" answer leaves it
// (a named battle is asked for by the network start-up).
void FightController::OnLoginAgain(int) {
    if (!nodeFightUI || !nodeFightUI->IsActiveSelf() || GameManager::Instance()->id_fight_connectagain != -1)
        return;
    ClientFightNpcModule::Instance().ConnectAgain_C2S(id_fight, ClientFightNpcModule::kConnectAfterLogin);
}

void FightController::OnUpdateConnectAgain(bool isTrue, const FightData& fightData) {
    if (!BeginResume("断线重连", isTrue))
        return;
    UpdateFight(fightData);
    // Auto-choosing is switched off on this resume. Since it is on here, the toggle can only turn
    // it off, which also cancels the old timer before the phase starts again.
    if (isAutoChoose)
        ChangeAutoChoose();
    curRound = fightData.curRound;
    ResumeInState(fightData);
}

void FightController::OnFightMonsterObjHide() {
    // Walks from the end because entries are erased on the way: removing index 2 does not move 1
    // or 0. The test i-- > 0 also copes with an empty list, where an unsigned size() - 1 would
    // wrap around. A model goes only when it is both inactive and has shownId 0.
    for (size_t i = listFMCtrl.size(); i-- > 0;) {
        if (!listFMCtrl[i]->GetNode()->IsActiveInHierarchy() && listFMCtrl[i]->shownId == 0) {
            Log::Error("把怪物从列表删除");
            listFMCtrl.erase(listFMCtrl.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// The server kept the phase open: the same round's choosing (or replacement) starts again rather
// than waiting for an answer that will not come.
void FightController::OnFightChoiceRefused() {
    if (curFightState == FightState::ChooseFinish) {
        // Choose adds one to the round, so a refused choice in round 5 goes to 4 and returns to 5.
        // The replacement phase does not count rounds and needs no such step.
        --curRound;
        SwitchFightState(FightState::Choose);
    } else if (curFightState == FightState::WaitOtherSwitchMonster) {
        SwitchFightState(FightState::ChooseSwitchMonster);
    }
}

// Handles the player leaving the app during an arena battle with the screen open. Losing focus
// notes the time; on return, a long absence asks the server for the current battle, while a short
// one, up to and including kFocusResumeSeconds, just takes the missed seconds off the countdown.
void FightController::OnApplicationFocus(bool focused) {
    if (fightType != FightType::Arena || !nodeFightUI || !nodeFightUI->IsActiveInHierarchy())
        return;
    const auto now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    if (!focused) {
        focusTime = now;
        return;
    }
    const float elapsed = now - focusTime;
    if (elapsed > kFocusResumeSeconds) {
        if (uiFight)
            uiFight->ShowCountDown(false);
        ClientFightNpcModule::Instance().ConnectAgain_C2S(id_fight,
                                                          ClientFightNpcModule::kConnectAfterAbsence);
    } else if (uiFight) {
        uiFight->TakeOffCountDown(elapsed);
    }
}
