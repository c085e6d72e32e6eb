#pragma once

#include "app/AppComponents.h"
#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/FightHandOff.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "base/Log.h"
#include "battle/BattleRecord.h"
#include "battle/ui/BattleUiComponents.h"
#include "battle/ui/FightAllActionController.h"
#include "battle/ui/FightController.h"
#include "battle/ui/UI_Fight.h"
#include "config/JsonModule.h"
#include "config/LanguageSetting.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/headless/HeadlessApplication.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "state/Common.h"
#include "state/tiles/StateTileComponents.h"
#include "state/ui/StateUiComponents.h"

#include "net/proto/ProtoRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The game scene's battle stage on a headless loop with the client's services and the packages
// the build made: the controller, the playback, the battle screen, the pools and the tables.
// Time moves only when the test steps it.
class BattleStage : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;
    static constexpr int32_t kLocal = 5;
    // Ripplet (nature 2) has a model with the standard clips; Puffkit (nature 0) has none yet.
    static constexpr int32_t kRipplet = 27;
    static constexpr int32_t kPuffkit = 4;

    struct Entry {
        int32_t id;
        int32_t species;
        int32_t owner;
        int32_t team;
        int32_t pos;
        int32_t fightPos;
        int32_t hp = 40;
        std::string abStates = "";
    };

    BattleStage();
    ~BattleStage() override;

    static FightMonsterData Monster(const Entry& e);
    // Our role "me" and the wild side, each a list of monsters.
    static FightData Picture(const std::vector<Entry>& ours, const std::vector<Entry>& theirs,
                             FightState state = FightState::Choose, int32_t round = 1);

    // Enters the battle from the record and waits until the choosing phase began.
    void Enter(const FightData& data);
    // Broadcasts the round as the session module does and steps until the playback ends.
    void PlayRound(const FightData& picture, const std::vector<std::string>& records, float maxSeconds = 60);
    void PlaySwitch(const FightData& picture, const std::vector<std::string>& records, float maxSeconds = 60);
    void Step(float seconds);
    // Steps until the condition holds; false after the bound.
    bool StepUntil(const std::function<bool()>& condition, float maxSeconds);

    FightController& Fight() const { return *FightController::Instance(); }
    FightAllActionController& Playback() const { return *FightAllActionController::Instance(); }
    UI_Fight& Screen() const { return *Fight().uiFight; }
    int32_t Hp(int32_t id) const;
    std::string Name(int32_t species) const;
    std::string Text(int32_t id) const { return tables->GetLanguageStrById(id); }

    CapturedLog log;
    std::unique_ptr<JsonModule> tables;
    engine::HeadlessApplication app{1280, 720};
    engine::Node* canvas = nullptr;
    PoolManager* pool = nullptr;
    GameManager* game = nullptr;
    // Every dialog line shown, in order, without repeats.
    std::vector<std::string> dialogs;
    int roundsFinished = 0;
    int switchesFinished = 0;
    int backToWorld = 0;
};
