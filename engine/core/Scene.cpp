/*
 * Switches a whole node tree in or out of the frame through its root's loaded flag, and tears it
 * down one top-level node at a time.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::Scene(std::string name) : m_Name(name), m_Root(std::move(name)) {
    m_Root.m_IsSceneRoot = true;
}

Scene::~Scene() {
    if (IsLoaded())
        SetLoaded(false);
}

void Scene::SetLoaded(bool loaded) {
    m_Root.m_SceneLoaded = loaded;
    m_Root.RefreshActivation();
}

void Scene::DestroyAll() {
    for (size_t i = 0; i < m_Root.m_Children.size(); ++i) {
        m_Root.m_Children[i]->MarkDestroyed();
        m_Root.m_Children[i]->RunDestroyHooks();
    }
    // Freed only after all the hooks, so a hook can still reach sibling nodes.
    m_Root.m_Children.clear();
}

} // namespace engine
