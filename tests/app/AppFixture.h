#pragma once

#include "app/AppComponents.h"
#include "app/AudioModule.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "base/Log.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Screen.h"
#include "engine/headless/HeadlessApplication.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

// A start scene as the client has it: the canvas, the controller and the root object with the
// pool, tips and audio services, reading the packages the build made.
class AppFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit AppFixture(std::string dataDirectory = SB_TEST_DATA_DIR) {
        RegisterAppComponents();
        app.Scenes().Register("Start", [](engine::Scene&) {});
        app.Scenes().LoadScene("Start");
        engine::Scene& scene = *app.Scenes().ActiveScene();
        canvasNode = scene.CreateNode("Canvas");
        canvasNode->AddComponent<engine::Canvas>()->SetReferenceResolution({1280, 720});
        controller = scene.CreateNode("Controller");
        root = scene.CreateNode("ParentManager");
        pool = root->AddComponent<PoolManager>();
        tips = root->AddComponent<TipsModule>();
        audio = root->AddComponent<AudioModule>();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        sounds = backend.get();
        audio->UseBackend(std::move(backend));
        // As the program does: the generated sprites are files of the resource folder.
        engine::TextureLibrary::Instance().SetResourceFolder(dataDirectory + "/resources");
        pool->SetDataDirectory(std::move(dataDirectory));
        pool->Init();
        app.RunFrames(1, kFrame);
    }

    size_t Idle(PoolType type, const std::string& key) const {
        const auto& lists = pool->IdleObjects(type);
        auto found = lists.find(key);
        return found == lists.end() ? 0 : found->second.size();
    }

    CapturedLog log;
    engine::HeadlessApplication app{1280, 720};
    engine::Node* canvasNode = nullptr;
    engine::Node* controller = nullptr;
    engine::Node* root = nullptr;
    PoolManager* pool = nullptr;
    TipsModule* tips = nullptr;
    AudioModule* audio = nullptr;
    engine::NullAudioBackend* sounds = nullptr;
};
