/*
 * Sets up a small running game for tests of rewarded videos, with no real advertising service
 * behind it. The constructor loads the tables, registers the components, builds the scene and puts
 * the scripted provider in place; SetUp then connects the socket. A test usually loads a video,
 * steps frames, and reads the outcome from the sent messages or the tips. The destructor clears
 * state that is shared by the whole process, so that one test does not leak into the next.
 */
#pragma once

#include "ScriptedAds.h"
#include "SentMessages.h"
#include "app/AppComponents.h"
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "base/Log.h"
#include "base/TSingleton.h"
#include "config/JsonModule.h"
#include "engine/headless/HeadlessApplication.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "features/ui/FeatureUiComponents.h"
#include "features/ui/RewardAdModule.h"
#include "net/proto/ProtoRecords.h"
#include "net/socket/NetMsg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

// A start scene with the services the rewarded videos and their screen use, the built packages
// and tables, a scripted advertising provider, and the client's socket connected to a test end
// that reads what it sends.
class AdFixture : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int32_t kRoleId = 77;

    AdFixture() {
        // A constructor cannot use the ASSERT macros, because they return from the function, so a
        // failed load is recorded here and construction goes on.
        EXPECT_TRUE(tables.Init());
        RegisterAppComponents();
        RegisterFeatureUiComponents();
        app.Scenes().Register("Start", [](engine::Scene&) {});
        // The scene must be loaded before the next line, which uses the active scene without a
        // null check.
        app.Scenes().LoadScene("Start");
        engine::Scene& scene = *app.Scenes().ActiveScene();
        canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>()->SetReferenceResolution({1280, 720});
        scene.CreateNode("Controller");
        engine::Node* root = scene.CreateNode("ParentManager");
        pool = root->AddComponent<PoolManager>();
        game = root->AddComponent<GameManager>();
        tips = root->AddComponent<TipsModule>();
        ads = root->AddComponent<RewardAdModule>();
        // The provider is replaced before any test calls Init on the module, so the videos come
        // from the script from the start.
        ads->UseAdvertisingLibrary(std::make_unique<ScriptedAdLibrary>(calls));
        pool->SetDataDirectory(SB_TEST_DATA_DIR);
        pool->Init();
        app.RunFrames(1, kFrame);
        game->id_info = kRoleId;
    }

    // The connection is made here because a fatal failure in SetUp keeps the test body from
    // running without a socket.
    void SetUp() override { ASSERT_TRUE(wire.Connect()); }

    // This body runs before the members are destroyed, so the singletons are disposed of while the
    // application, tables and log still exist.
    ~AdFixture() override {
        TSingletons::DisposeAll();
        NetMsg::Reset();
        EventCenter::Reset();
    }

    void Frame() { app.RunFrames(1, kFrame); }

    // Call this only after Init on the ads module, since the video is dereferenced at once. The
    // reference cast throws if the video is not the scripted kind.
    ScriptedRewardedAd& Video() { return dynamic_cast<ScriptedRewardedAd&>(*ads->rewardedAd()); }

    // Init, and the first video loaded.
    void StartWithLoadedVideo() {
        ads->Init();
        Video().FinishLoading();
        Frame();
    }

    // The re-roll requests sent so far as (monster, refresh type); any other message fails.
    std::vector<std::pair<int32_t, int32_t>> RefreshRequests() {
        std::vector<std::pair<int32_t, int32_t>> requests;
        for (const auto& envelope : wire.SentSoFar()) {
            const auto* request = dynamic_cast<const MonsterRefreshAttr_C2S*>(envelope->ProtoData.get());
            if (!request) {
                // An unexpected message is reported and skipped instead of ending the loop, so one
                // run names all the strays and still returns the valid requests.
                ADD_FAILURE() << "unexpected message " << envelope->ProtoId;
                continue;
            }
            EXPECT_EQ(request->id_info, kRoleId);
            requests.emplace_back(request->id_monsterSql, request->refresh_type);
        }
        return requests;
    }

    // Queued or on screen.
    bool TipAdded(const std::string& text) const {
        const auto& queued = tips->listTipsString();
        if (std::find(queued.begin(), queued.end(), text) != queued.end())
            return true;
        for (const auto& child : canvas->Children()) {
            engine::Node* label = child->Find("ImgBg/TextTips");
            // Only an active tip counts, so a hidden node that still holds the text is passed
            // over. The label is tested before its text is read, because other canvas children may
            // not have that path.
            if (child->Name() == "Item_Tips" && child->IsActiveSelf() && label &&
                label->GetComponent<engine::Text>()->GetText() == text)
                return true;
        }
        return false;
    }

    // Members are built in this order and destroyed in reverse, so the log is there before the
    // tables load and outlives everything below it.
    CapturedLog log;
    JsonModule tables{SB_TEST_DATA_DIR};
    engine::HeadlessApplication app{1280, 720};
    engine::Node* canvas = nullptr;
    PoolManager* pool = nullptr;
    GameManager* game = nullptr;
    TipsModule* tips = nullptr;
    RewardAdModule* ads = nullptr;
    ScriptedAdCalls calls;
    SentMessages wire;
};
