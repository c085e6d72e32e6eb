#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A background scene load. Progress runs from 0 to 0.9 while loading; 0.9 means loaded and held
// until activation is allowed; it reaches 1 when the scene has been activated.
class SceneLoadOperation {
public:
    float Progress() const { return m_Progress; }
    bool IsDone() const { return m_Done; }
    bool AllowSceneActivation() const { return m_AllowActivation; }
    void SetAllowSceneActivation(bool allow) { m_AllowActivation = allow; }
    const std::string& SceneName() const { return m_Name; }

private:
    friend class SceneManager;
    std::string m_Name;
    float m_Progress = 0;
    bool m_Done = false;
    bool m_AllowActivation = true;
    int m_FramesLoaded = 0;
    std::unique_ptr<Scene> m_Scene;
};

// Scenes by name. One scene is active at a time; a persistent scene beside it holds the nodes
// marked to survive a change of scene.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    // A scene the manager can load: the builder fills it; a background load spreads over
    // loadFrames frames.
    void Register(std::string name, Builder builder, int loadFrames = 1);
    bool Has(std::string_view name) const { return m_Definitions.find(name) != m_Definitions.end(); }

    // Replaces the active scene: at once between frames, at the end of the frame when called
    // during one (so no node goes while the frame still holds it). False (and an error logged)
    // for an unknown name.
    bool LoadScene(std::string_view name);
    // Starts a background load; none (and an error logged) for an unknown name.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

    Scene* ActiveScene() const { return m_Active.get(); }
    Scene& Persistent() { return m_Persistent; }
    // Moves the node's topmost ancestor into the persistent scene.
    void DontDestroyOnLoad(Node* node);
    // A node by path in the active scene, then in the persistent one.
    Node* Find(std::string_view path) const;

    // Frame loop steps: advance loads before updates, activate ready ones after the frame.
    void AdvanceLoads();
    void ActivateReadyLoads();
    void SetFrameRunning(bool running) { m_FrameRunning = running; }
    void UnloadAll();

private:
    struct Definition {
        Builder builder;
        int loadFrames;
    };

    std::unique_ptr<Scene> Build(std::string_view name) const;
    void SwitchTo(std::unique_ptr<Scene> scene);

    std::map<std::string, Definition, std::less<>> m_Definitions;
    Scene m_Persistent{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> m_Active;
    std::vector<std::shared_ptr<SceneLoadOperation>> m_Loads;
    std::unique_ptr<Scene> m_PendingSwitch;
    bool m_FrameRunning = false;
};

} // namespace engine
