/*
 * Moves the start scene from login to game through event handlers, then runs the scene load from
 * Update. OnLoginOK and OnCreateRoleOK both lead to EnterGameScene, which starts the load with
 * activation held back. Update then counts m_Progress up frame by frame and allows activation only
 * when it is full. A non-null m_Load is what marks a load as running.
 */
#include "app/startup/LoadingScene.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "app/startup/UI_LoadingScene.h"
#include "engine/core/FrameLoop.h"
#include "net/ui/LoginUI.h"
#include "net/ui/UI_CreateRole.h"

LoadingScene::LoadingScene() = default;
LoadingScene::~LoadingScene() = default;

void LoadingScene::Awake() {
    canvas = engine::FrameLoop::Current().Scenes().Find("Canvas");
}

void LoadingScene::OnEnable() {
    EventCenter::AddListener(EventListenerType::Handle_OK, this, &LoadingScene::OnHandleOK);
    EventCenter::AddListener(EventListenerType::Login_OK, this, &LoadingScene::OnLoginOK);
    EventCenter::AddListener(EventListenerType::CreateRole_OK, this, &LoadingScene::OnCreateRoleOK);
}

// Has to mirror OnEnable, event for event, so that no handler stays registered for a disabled
// component.
void LoadingScene::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::Handle_OK, this, &LoadingScene::OnHandleOK);
    EventCenter::RemoveListener(EventListenerType::Login_OK, this, &LoadingScene::OnLoginOK);
    EventCenter::RemoveListener(EventListenerType::CreateRole_OK, this, &LoadingScene::OnCreateRoleOK);
}

void LoadingScene::OnHandleOK() {
    // A connection made again under the login screen leaves it as it is.
    if (nodeLoginUI && nodeLoginUI->IsActiveInHierarchy())
        return;
    if (auto* loginUI = PoolManager::Instance()->ShowUI<LoginUI>("LoginUI", canvas))
        nodeLoginUI = loginUI->GetNode();
}

// State 0 leads to role creation, 1 and 2 go straight to the game, and other values do nothing.
void LoadingScene::OnLoginOK(int userState) {
    if (userState == 0) {
        // A login again after a reconnect finds the role creation screen still shown.
        if (engine::Node* shown = canvas ? canvas->Find("UI_CreateRole") : nullptr;
            shown && shown->IsActiveInHierarchy())
            return;
        if (auto* createRole = PoolManager::Instance()->ShowUI<UI_CreateRole>("UI_CreateRole", canvas))
            createRole->Init(kStarterMonsters[0], kStarterMonsters[1], kStarterMonsters[2]);
    } else if (userState == 1 || userState == 2) {
        EnterGameScene();
    }
}

void LoadingScene::OnCreateRoleOK() {
    EnterGameScene();
}

void LoadingScene::EnterGameScene() {
    HideLoadingScreen();
    scLoadingScene = PoolManager::Instance()->ShowUI<UI_LoadingScene>("UI_LoadingScene", canvas);
    if (scLoadingScene)
        scLoadingScene->Init();
    // Starts the count at 0 again, so a second entry does not begin with the full value of an
    // earlier load.
    m_Progress = LoadingProgress();
    m_Load = engine::FrameLoop::Current().Scenes().LoadSceneAsync(kGameSceneName);
    if (m_Load)
        m_Load->SetAllowSceneActivation(false);
}

void LoadingScene::Update() {
    if (!m_Load)
        return;
    // 100 stays on screen for a frame of its own before the scene takes over.
    if (m_Progress.IsFull()) {
        m_Load->SetAllowSceneActivation(true);
        // Dropping the operation makes later updates return at the top, so activation is requested
        // once per load.
        m_Load.reset();
        HideLoadingScreen();
        return;
    }
    // Advance is the left operand, so the count goes on even without a progress screen and the
    // load can still finish.
    if (m_Progress.Advance(m_Load->Progress()) && scLoadingScene)
        scLoadingScene->SetNum(m_Progress.Shown());
}

void LoadingScene::HideLoadingScreen() {
    if (scLoadingScene)
        scLoadingScene->Hide();
    scLoadingScene = nullptr;
}
