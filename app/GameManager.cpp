/*
 * Holds the role's state and session values, stores the music and sound switches, and watches the
 * connection. The instance's Awake reads the switches and creates roleInfo, which the arena
 * updates dereference without a check, so they must come after it. A repeating timer runs
 * CheckHeartBeat, which counts unanswered ticks and either sends a heartbeat or reports the loss.
 */
#include "app/GameManager.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "app/PreferenceModule.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "engine/core/FrameLoop.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr const char* kMusicKey = "isOpenMusic";
constexpr const char* kSoundKey = "isOpenSound";

// A switch never stored reads as on; anything but "True" stored reads as off.
bool ReadSwitch(const char* key) {
    // Without a preference module the value is empty, so the switch reads as on.
    std::string value = PreferenceModule::Instance() ? PreferenceModule::Instance()->GetValue(key) : "";
    return value == "True" || value.empty();
}

void StoreSwitch(const char* key, bool on) {
    if (PreferenceModule::Instance())
        PreferenceModule::Instance()->SetValue(key, on ? "True" : "False");
}

} // namespace

GameManager::GameManager() = default;

void GameManager::Awake() {
    if (!ClaimInstance())
        return;
    ReadCanvasSize();
    ReadSwitches();
    roleInfo = std::make_unique<RoleInfo>();
    roleInfo->Init();
    EventCenter::AddListener(EventListenerType::UpdateAllMonsterInfo, this,
                             &GameManager::OnUpdateAllMonsterInfo);
}

// The engine runs this for every woken component, at the latest when the scenes are torn down.
void GameManager::OnDestroy() {
    // Only the instance added the listener, and removing one from an event that has none throws.
    if (!IsInstance())
        return;
    ReleaseInstance();
    EventCenter::RemoveListener(EventListenerType::UpdateAllMonsterInfo, this,
                                &GameManager::OnUpdateAllMonsterInfo);
}

void GameManager::ReadCanvasSize() {
    engine::FrameLoop* loop = engine::FrameLoop::CurrentOrNull();
    engine::Node* canvasNode = loop ? loop->Scenes().Find("Canvas") : nullptr;
    if (auto* canvas = canvasNode ? canvasNode->GetComponent<engine::Canvas>() : nullptr)
        canvasSize = canvas->ReferenceResolution();
}

void GameManager::ReadSwitches() {
    isOpenMusic = ReadSwitch(kMusicKey);
    isOpenSound = ReadSwitch(kSoundKey);
}

void GameManager::StartInvokeHeartBeat() {
    // Cancelling first keeps a repeated start from leaving two timers. The tick count is not reset
    // here.
    CancelInvoke(kHeartBeatTimer);
    InvokeRepeating(kHeartBeatTimer, kHeartBeatPeriod, kHeartBeatPeriod, [this] { CheckHeartBeat(); });
}

void GameManager::CheckHeartBeat() {
    ++num_heartBeat;
    // If nothing resets the count from 0, the checks at 2 and 4 seconds send a heartbeat; the one
    // at 6 seconds counts 3, stops the timer and reports the loss once.
    if (num_heartBeat <= kHeartBeatTolerance) {
        if (s_HeartBeatSender)
            s_HeartBeatSender();
        return;
    }
    CancelInvoke(kHeartBeatTimer);
    OnHeartBeatLost();
}

void GameManager::StopInvokeHeartBeat() {
    CancelInvoke(kHeartBeatTimer);
    num_heartBeat = 0;
}

void GameManager::OnHeartBeatLost() {
    if (m_ConnectionLostAction) {
        m_ConnectionLostAction();
        return;
    }
    std::string text =
        JsonModule::Instance() ? JsonModule::Instance()->GetLanguageStrById(kHeartBeatLostTextId) : "";
    // Without a pool no tip box can be shown, so the game ends at once.
    if (PoolManager::Instance())
        PoolManager::Instance()->ShowUIClickTips(text, [this] { ExitGame(); });
    else
        ExitGame();
}

void GameManager::UpdateArenaInfo(const ArenaData& arenaData) {
    if (!arenaInfo)
        arenaInfo = std::make_unique<ArenaInfo>();
    arenaInfo->Init(arenaData, roleInfo->listMonsterInfo);
}

void GameManager::UpdateMissionInfo(DailyData dailyData, std::vector<MissionItemData> list) {
    if (!missionInfo)
        missionInfo = std::make_unique<MissionInfo>();
    missionInfo->Init(std::move(dailyData), std::move(list));
}

void GameManager::OnUpdateAllMonsterInfo() {
    // Arena data may not have arrived yet; the first UpdateArenaInfo then links the current
    // monsters itself.
    if (arenaInfo)
        arenaInfo->UpdateListFMInfo(roleInfo->listMonsterInfo);
}

void GameManager::ChangeOpenMusic() {
    isOpenMusic = !isOpenMusic;
    StoreSwitch(kMusicKey, isOpenMusic);
    // Music may be playing or due to start, so the change is applied at once. The sound switch
    // needs no such call, as PlaySound asks its switch before each sound.
    if (AudioModule::Instance())
        AudioModule::Instance()->UpdateAudioMusic();
}

void GameManager::ChangeOpenSound() {
    isOpenSound = !isOpenSound;
    StoreSwitch(kSoundKey, isOpenSound);
}

void GameManager::ExitGame() {
    Log::Info("GameManager.ExitGame");
    if (m_ExitAction)
        m_ExitAction();
}
