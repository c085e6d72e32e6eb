/*
 * Builds registered scenes and swaps them in as the one active scene, beside a persistent scene
 * that stays loaded across swaps. While a frame runs, LoadScene only builds, and
 * ActivateReadyLoads makes the switch, so the tree in use is not replaced under the frame. Queued
 * loads are counted by AdvanceLoads and wait for the same step. SwitchTo carries out every
 * replacement.
 */
#include "engine/core/SceneManager.h"

#include "base/Log.h"
#include "engine/core/Guarded.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kLoadedProgress = 0.9f;

} // namespace

SceneManager::SceneManager() {
    m_Persistent.SetLoaded(true);
}

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::Register(std::string name, Builder builder, int loadFrames) {
    // At least one frame, which also keeps AdvanceLoads from dividing by zero. Registering a name
    // again replaces its definition.
    m_Definitions[std::move(name)] = {std::move(builder), std::max(1, loadFrames)};
}

std::unique_ptr<Scene> SceneManager::Build(std::string_view name) const {
    // The name must be registered, as the result is used unchecked; callers ask Has first.
    auto it = m_Definitions.find(name);
    auto scene = std::make_unique<Scene>(std::string(name));
    // A builder that throws leaves what it had built so far, and that scene is still returned.
    RunGuarded([&] { it->second.builder(*scene); },
               [name] { return "building scene '" + std::string(name) + "'"; });
    return scene;
}

void SceneManager::SwitchTo(std::unique_ptr<Scene> scene) {
    if (m_Active) {
        // The old scene is disabled and destroyed before the new one wakes, so the two are never
        // active together.
        m_Active->SetLoaded(false);
        m_Active->DestroyAll();
    }
    m_Active = std::move(scene);
    m_Active->SetLoaded(true);
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        Log::Error("no scene named '" + std::string(name) + "'");
        return false;
    }
    // A second call during the same frame replaces the pending scene, so the last one wins.
    if (m_FrameRunning)
        m_PendingSwitch = Build(name);
    else
        SwitchTo(Build(name));
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Has(name)) {
        Log::Error("no scene named '" + std::string(name) + "'");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->m_Name = std::string(name);
    m_Loads.push_back(operation);
    return operation;
}

void SceneManager::AdvanceLoads() {
    for (auto& load : m_Loads) {
        if (load->m_Scene)
            continue;
        int frames = m_Definitions.find(load->m_Name)->second.loadFrames;
        ++load->m_FramesLoaded;
        load->m_Progress =
            kLoadedProgress * static_cast<float>(load->m_FramesLoaded) / static_cast<float>(frames);
        // With 3 frames the progress reads 0.3, then 0.6, then 0.9 as the scene is built.
        if (load->m_FramesLoaded >= frames) {
            load->m_Progress = kLoadedProgress;
            load->m_Scene = Build(load->m_Name);
        }
    }
}

void SceneManager::ActivateReadyLoads() {
    if (m_PendingSwitch)
        SwitchTo(std::move(m_PendingSwitch));
    // Loads finish in the order they began, as each replaces the active scene.
    while (!m_Loads.empty()) {
        auto load = m_Loads.front();
        // A first load that is not ready or not allowed also holds back finished ones behind it.
        if (!load->m_Scene || !load->m_AllowActivation)
            return;
        // Taken off the queue before the switch, whose hooks may start further loads.
        m_Loads.erase(m_Loads.begin());
        SwitchTo(std::move(load->m_Scene));
        load->m_Progress = 1;
        load->m_Done = true;
    }
}

void SceneManager::DontDestroyOnLoad(Node* node) {
    Node* top = node;
    // Climbs to the node just below the root, so the whole top-level branch is kept: for
    // Level/Enemy, Level moves.
    while (top->Parent() && top->Parent()->Parent())
        top = top->Parent();
    if (top->Parent() && top->Parent() != &m_Persistent.Root())
        top->SetParent(&m_Persistent.Root());
}

Node* SceneManager::Find(std::string_view path) const {
    if (m_Active)
        if (Node* found = m_Active->Find(path))
            return found;
    return m_Persistent.Find(path);
}

void SceneManager::UnloadAll() {
    // Operations that callers still hold never become done after this.
    m_Loads.clear();
    m_PendingSwitch.reset();
    if (m_Active) {
        m_Active->SetLoaded(false);
        m_Active->DestroyAll();
        m_Active.reset();
    }
    m_Persistent.SetLoaded(false);
    m_Persistent.DestroyAll();
    // Loaded again, now empty, so the manager can go on being used.
    m_Persistent.SetLoaded(true);
}

} // namespace engine
