#pragma once

#include "app/startup/StartupSettings.h"

#include <string>

namespace engine {
class SceneManager;
}

// The client's two scenes: the start scene with the root object, the main canvas and the start-up
// flow, built here; and "GameScene", read from DATA/scenes/GameScene.json when it loads.
class ClientScenes {
public:
    static constexpr const char* kStartScene = "StartScene";
    static constexpr const char* kGameScene = "GameScene";
    // Frames a background load of the game scene is spread over.
    static constexpr int kGameSceneLoadFrames = 20;

    static void Register(engine::SceneManager& scenes, const StartupSettings& settings);
    static std::string GameSceneFile(const std::string& dataDir);
};
