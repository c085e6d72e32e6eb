/*
 * Watches the server's guide step and the mission list, and shows a hint when the player stays
 * idle during an open step. Event handlers keep the cached flags current, and Update uses them to
 * count idle time. The ui pointer doubles as the sign that a hint is open: ShowHint sets it and
 * CloseUI clears it. Once isGuideFinish is set, mission updates, state changes and idle counting
 * are ignored.
 */
#include "world/GuideModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "features/MissionInfo.h"
#include "net/session/ClientOtherModule.h"
#include "world/GameController.h"
#include "world/GuideScreen.h"
#include "world/RoleController.h"

GuideModule::GuideModule() {
    ClaimInstance();
}

void GuideModule::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateOtherInfo, this, &GuideModule::OnUpdateOtherInfo);
    EventCenter::AddListener(EventListenerType::UpdateMissionInfo, this, &GuideModule::OnUpdateMissionInfo);
    EventCenter::AddListener(EventListenerType::SwitchGameState, this, &GuideModule::OnSwitchGameState);
}

void GuideModule::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateOtherInfo, this, &GuideModule::OnUpdateOtherInfo);
    EventCenter::RemoveListener(EventListenerType::UpdateMissionInfo, this,
                                &GuideModule::OnUpdateMissionInfo);
    EventCenter::RemoveListener(EventListenerType::SwitchGameState, this, &GuideModule::OnSwitchGameState);
}

void GuideModule::OnUpdateOtherInfo() {
    ResetGuide();
    if (GameManager::Instance()->otherInfo.id_guide < guide_max)
        OnUpdateMissionInfo();
    else
        isGuideFinish = true;
}

// The step's mission gone from the list means it was done and claimed: the server moves on.
void GuideModule::OnUpdateMissionInfo() {
    if (isGuideFinish)
        return;
    // Step 1 looks for mission 10002. While that mission is listed nothing happens; a list that
    // has not arrived yet also means waiting, not completion.
    const GameManager& game = *GameManager::Instance();
    const int32_t step = game.otherInfo.id_guide;
    const MissionInfo* missions = game.missionInfo.get();
    if (!missions)
        return;
    if (step < 0 || step >= guide_max || !missions->GetItemDataById(kFirstGuideMission + step)) {
        ResetGuide();
        ClientOtherModule::Instance().ChangeGuide_C2S();
    }
}

void GuideModule::OnSwitchGameState() {
    if (isGuideFinish)
        return;
    const GameController* world = GameController::Instance();
    isGame = world && world->curGameState == GameState::Game;
}

void GuideModule::ResetGuide() {
    diffTime = 0;
    // Hiding does not clear ui here; that is left to CloseUI, and until then no idle time is
    // counted.
    if (ui)
        ui->Hide();
}

void GuideModule::CloseUI() {
    ui = nullptr;
}

bool GuideModule::AnyInput(InputMoment moment) {
    using engine::Input;
    const bool pressed = moment == InputMoment::Pressed;
    // Held accepts a touch in any phase, while Pressed needs one that began in this frame. Mouse
    // buttons and keys follow the same split.
    for (const engine::Touch& touch : Input::Touches())
        if (!pressed || touch.phase == engine::TouchPhase::Began)
            return true;
    for (int button = 0; button < 3; ++button)
        if (pressed ? Input::GetMouseButtonDown(button) : Input::GetMouseButton(button))
            return true;
    for (int key = 0; key < static_cast<int>(engine::Key::Count); ++key) {
        const auto code = static_cast<engine::Key>(key);
        if (pressed ? Input::GetKeyDown(code) : Input::GetKey(code))
            return true;
    }
    return false;
}

bool GuideModule::CanCountIdle() const {
    const GameController* world = GameController::Instance();
    const RoleController* role = world ? world->roleCtrl() : nullptr;
    return isGame && world && role && role->curState != RoleState::MovePos && !world->IsOpenAnyUI() && !ui &&
           !AnyInput(InputMoment::Held);
}

void GuideModule::Update() {
    if (isGuideFinish)
        return;
    // One failed condition discards the whole count, so the idle seconds must be unbroken: after
    // 1.7 seconds, a key tap starts the wait again from 0.
    if (!CanCountIdle()) {
        diffTime = 0;
        return;
    }
    diffTime += engine::Time::DeltaTime();
    if (diffTime > kIdleSeconds)
        ShowHint();
}

void GuideModule::ShowHint() {
    diffTime = 0;
    engine::Node* screen = PoolManager::Instance()->GetPoolUI("UI_Guide");
    // If the pool gives no usable screen, ui stays null and another try follows after a further
    // full idle wait.
    ui = screen ? screen->GetComponent<GuideScreen>() : nullptr;
    if (ui)
        ui->Init();
}
