#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "features/ArenaInfo.h"
#include "features/MissionInfo.h"
#include "state/OtherInfo.h"
#include "state/RoleInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The run's keeper of the role's state and the session values, attached to the root object.
// The first one woken becomes the instance; a later one leaves it in place and stays inert.
class GameManager : public engine::Component, public FirstInstance<GameManager> {
public:
    // Seconds between heartbeat checks; the first comes one period after the start.
    static constexpr float kHeartBeatPeriod = 2.0f;
    // Ticks without an answer that are still answered with a heartbeat.
    static constexpr int32_t kHeartBeatTolerance = 2;
    // The localized text of the notice shown when the server stops answering heartbeats.
    static constexpr int32_t kHeartBeatLostTextId = 80123;

    engine::Vec2 canvasSize;
    bool isOpenMusic = true;
    bool isOpenSound = true;
    int32_t num_heartBeat = 0;
    int32_t id_info = -1;
    std::unique_ptr<RoleInfo> roleInfo;
    // Absent until the server first sends them.
    std::unique_ptr<ArenaInfo> arenaInfo;
    std::unique_ptr<MissionInfo> missionInfo;
    OtherInfo otherInfo;
    int32_t id_fight_connectagain = -1;

    GameManager();

    // Restarts the repeating heartbeat check: first in kHeartBeatPeriod seconds, then every period.
    void StartInvokeHeartBeat();
    void CheckHeartBeat();
    // Stops the heartbeat check and forgets the unanswered ticks; a lost connection calls it.
    void StopInvokeHeartBeat();
    // What a check that gets no answer does; the network start-up installs its notice with a way
    // on. Without one the tip box with text 80123 ends the game when closed.
    void SetConnectionLostAction(std::function<void()> action) { m_ConnectionLostAction = std::move(action); }
    // What a check within the tolerance sends; the session's heartbeat module installs it, since
    // the session layer sits above this one.
    static void SetHeartBeatSender(std::function<void()> sender) { s_HeartBeatSender = std::move(sender); }

    void UpdateArenaInfo(const ArenaData& arenaData);
    void UpdateMissionInfo(DailyData dailyData, std::vector<MissionItemData> list);

    void ChangeOpenMusic();
    void ChangeOpenSound();

    // Ends the application through the action the program gave; without one it only logs.
    void ExitGame();
    void SetExitAction(std::function<void()> action) { m_ExitAction = std::move(action); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static constexpr const char* kHeartBeatTimer = "CheckHeartBeat";

    void ReadCanvasSize();
    void ReadSwitches();
    void OnHeartBeatLost();
    // The arena team links owned monsters, which a new collection replaces.
    void OnUpdateAllMonsterInfo();

    inline static std::function<void()> s_HeartBeatSender;
    std::function<void()> m_ExitAction;
    std::function<void()> m_ConnectionLostAction;
};
