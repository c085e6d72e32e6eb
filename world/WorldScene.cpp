/*
 * Looks a node up by name; the active scene goes first, so its node wins over a same-named one
 * outside it.
 */
#include "world/WorldScene.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

engine::Node* WorldScene::Find(std::string_view name) {
    engine::SceneManager& scenes = engine::FrameLoop::Current().Scenes();
    if (engine::Scene* active = scenes.ActiveScene())
        if (engine::Node* found = active->Root().FindDeep(name))
            return found;
    return scenes.Find(name);
}
