#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "state/Define.h"

#include <cstdint>
#include <string>
#include <vector>

class FightController;
class FightMonsterController;
class FightMonsterInfo;

// The paced playback of the server's round and replacement records: each record is a few steps
// (dialog lines, animations, HP changes, recalls and send-ins), each step waiting for its texts and
// animations before the next. A watchdog moves on when a step never ends.
class FightAllActionController : public engine::Component, public FirstInstance<FightAllActionController> {
public:
    static constexpr float kTick = 0.2f;
    static constexpr float kWatchdog = 15.0f;
    static constexpr float kHitPause = 1.0f;
    static constexpr float kFaintPause = 3.0f;
    static constexpr float kSendInStep = 1.5f;

    FightAllActionController();

    void Init(std::vector<std::string> list);
    void InitSwitch(std::vector<std::string> list);
    void BeginAction();
    void BeginSwitchAction();
    void Stop();
    void NextAction();
    std::string GetStringOurOrEnemy(Team t) const;

    std::vector<std::string> listRoundData;
    int32_t curRoundIndex = -1;
    int32_t curActionIndex = -1;
    bool isWaitting = false;
    float time_dialog = 0.5f;
    std::vector<std::string> listSwitchData;
    int32_t curSwitchIndex = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LogicFighting();
    void LogicSwitching();
    void NextRound();
    void OnNextActionEvent();
    void ArmWatchdog();
    void NextRecord();
    void NextSwitchRecord();

    void PlayAction(const std::string& sData);
    void ActionCatch(int32_t actorId, const std::string& content);
    void ActionSwitch(int32_t actorId, const std::string& content);
    void ActionRunAway(int32_t actorId, const std::string& content);
    void ActionAbState(int32_t actorId, const std::string& content);
    void ActionSkill(int32_t actorId, int32_t code, const std::string& content);
    void ActionUseItem(int32_t actorId, int32_t code, const std::string& content);
    void PlaySwitch(int32_t fallenId, int32_t incomingId, bool isReplacement);

    void ShowDialog(const std::string& text);
    void WaitThenNext(float seconds);
    void SendIn(int32_t outgoingId, FightMonsterInfo* incoming);
    void HitEnemy(FightMonsterController* ctrl, int32_t hitNum, float waitTime, const std::string& sHit);
    void ChangeMonsterHp(FightMonsterController* ctrl, int32_t changeNum, float waitTime);
    // After an HP change: the fall when the monster has no HP left, then the step's end.
    void EndAfterHpChange(FightMonsterController* ctrl);
    void Refresh() const;

    FightController& Fight() const;
    std::string Side(const FightMonsterInfo* info) const;
};
