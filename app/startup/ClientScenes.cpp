/*
 * Gives the scene manager a builder for each of the two scenes, which it runs when that scene is
 * loaded. The start scene is put together in code and receives the startup settings through its
 * root object; the game scene is a prefab read from a JSON file.
 */
#include "app/startup/ClientScenes.h"

#include "app/Camera3DObjectController.h"
#include "app/startup/LoadingScene.h"
#include "app/startup/ParentManager.h"
#include "base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefab/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <fstream>
#include <sstream>

namespace {

void BuildStartScene(engine::Scene& scene, const StartupSettings& settings) {
    scene.CreateNode(ParentManager::kCanvasName)->AddComponent<engine::Canvas>();
    scene.CreateNode(ParentManager::kPreviewName)->AddComponent<Camera3DObjectController>();
    scene.CreateNode("LoadingScene")->AddComponent<LoadingScene>();
    // Last, so that the canvas and the preview object exist when the root marks them to survive.
    scene.CreateNode("ParentManager")->AddComponent<ParentManager>(settings);
}

void BuildGameScene(engine::Scene& scene, const std::string& file) {
    // Opened when the scene loads, not when it is registered, so a missing file shows up here as a
    // logged error and an empty scene.
    std::ifstream in(file);
    if (!in) {
        Log::Error("game scene file missing: " + file);
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (auto root = engine::Prefab::InstantiateText(text.str()))
        scene.Add(std::move(root));
}

} // namespace

std::string ClientScenes::GameSceneFile(const std::string& dataDir) {
    return dataDir + "/scenes/" + kGameScene + ".json";
}

void ClientScenes::Register(engine::SceneManager& scenes, const StartupSettings& settings) {
    // Both builders capture copies, because they run after Register has returned and its arguments
    // may be gone.
    scenes.Register(kStartScene, [settings](engine::Scene& scene) { BuildStartScene(scene, settings); });
    scenes.Register(
        kGameScene,
        [file = GameSceneFile(settings.dataDir)](engine::Scene& scene) { BuildGameScene(scene, file); },
        kGameSceneLoadFrames);
}
