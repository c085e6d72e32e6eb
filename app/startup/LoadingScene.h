#pragma once

#include "app/startup/LoadingProgress.h"
#include "engine/core/Component.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {
class Node;
class SceneLoadOperation;
} // namespace engine
class UI_LoadingScene;

// The start-up flow of the start scene: the login screen after the handshake, role creation or
// the game after the login, and the game scene loaded behind the progress screen.
class LoadingScene : public engine::Component {
public:
    static constexpr const char* kGameSceneName = "GameScene";
    static constexpr std::array<int32_t, 3> kStarterMonsters = {21, 27, 30};

    LoadingScene();
    ~LoadingScene() override;

    void EnterGameScene();

    engine::Node* canvas = nullptr;
    engine::Node* nodeLoginUI = nullptr;
    UI_LoadingScene* scLoadingScene = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnHandleOK();
    void OnLoginOK(int userState);
    void OnCreateRoleOK();
    void HideLoadingScreen();

    std::shared_ptr<engine::SceneLoadOperation> m_Load;
    LoadingProgress m_Progress;
};
