#pragma once

#include "app/FightHandOff.h"
#include "base/FirstInstance.h"
#include "battle/FightRoster.h"
#include "engine/core/Component.h"
#include "engine/core/NodeRef.h"
#include "state/Define.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class FightMonsterController;
class FightMonsterInfo;
class UI_Fight;

namespace engine {
class Node;
}

// Runs a battle on the client: owns the picture, walks the battle's states, lets the player or
// the automatic mode choose, sends the choices, hands results to the playback and shows the end.
// Lives on the battle stage "NodeFight" of the game scene.
class FightController : public engine::Component, public FirstInstance<FightController> {
public:
    static constexpr float kReadyDelay = 1.0f;
    static constexpr float kAutoChooseDelay = 2.0f;
    static constexpr int32_t kSwitchCountDown = 30;
    // An arena battle resumes from the server after an absence longer than this.
    static constexpr float kFocusResumeSeconds = 20.0f;

    using Opponents = FightHandOff::Opponents;

    FightController();
    ~FightController() override;

    void EnterFight(const FightData& fightData);
    void EnterFight(int32_t id_fight, FightType fightType, Opponents opponents);
    void Hide();
    // Back to the world: the world's side hides the battle; without one it is hidden here.
    void LeaveFight();

    void ClickChoose(int32_t id_choose, const std::string& info);
    void ClickChooseSwitchMonster(int32_t id_monster);
    void ChangeAutoChoose();
    // The fighting monsters of the role whose monster is being chosen.
    std::vector<FightMonsterInfo*> GetMyListFMInfo() const;

    FightMonsterController* GetFMCtrlByPosId(int32_t id_fightPos) const;
    FightMonsterController* GetFMCtrlById(int32_t id) const;
    FightMonsterInfo* GetFMInfoById(int32_t id_monsterSql) const;
    FightData GetFightData() const;

    void SwitchFightState(FightState toState);
    void UpdateFight(const FightData& fightData);

    // Event listeners.
    void OnUpdateFightRoundData(const FightData& fightData, const std::vector<std::string>& listRoundData);
    void OnRoundFinish();
    void OnSwitchToFightState(int toFightState);
    void OnSwitchMonsterData(const std::vector<FightMonsterData>& list);
    void OnUpdateFightFinishData(const FightFinish_S2C& data);
    void OnUpdateFightSwitchData(const FightData& fightData, const std::vector<std::string>& listSwitchData);
    void OnSwitchMonsterFinish();
    void OnUpdateFightCatchMonsterId(int id);
    bool BeginResume(const char* logLine, bool isTrue);
    void OnLogicConnectAgain(bool isTrue, const FightData& fightData);
    void OnUpdateConnectAgain(bool isTrue, const FightData& fightData);
    void OnLoginAgain(int userState);
    void OnFightMonsterObjHide();
    void OnFightChoiceRefused();

    int32_t id_fight = 0;
    FightType fightType = FightType::PlotLevel;
    engine::Node* mainCamera = nullptr;
    engine::Node* nodeFight = nullptr;
    engine::Node* nodeOur = nullptr;
    engine::Node* nodeEnemys = nullptr;
    engine::Node* nodeFightUI = nullptr;
    UI_Fight* uiFight = nullptr;
    FightState curFightState = FightState::Ready;
    FightRoster roster;
    Team ourTeam = Team::Team_1;
    std::vector<FightMonsterController*> listFMCtrl;
    int32_t curRound = 0;
    bool isAutoChoose = false;
    float focusTime = 0;
    FightMonsterController* curChooseFMCtrl = nullptr;
    bool isFightFinish = false;
    std::optional<FightFinish_S2C> fightFinishData;
    int32_t id_catchMonster = 0;
    FightMonsterController* curChooseSwitchCtrl = nullptr;
    std::vector<FightMonsterData> listFMData;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void EnterState(FightState state);
    void DoReady();
    void CheckCanFight();
    void CheckCanSwitch();
    void AutoChoose();
    void ShowFinish();
    void ResumeInState(const FightData& fightData);
    void LogRoster(const std::string& first) const;
    FightMonsterController* MakeModel(FightMonsterInfo* entry);
    void PlaceCamera(bool isPositive);
    void ShowScreen(bool show);
    void HideModels();
    std::vector<const FightMonsterInfo*> FieldEntries() const;
    void Dialog(const std::string& text);
    void Listen(bool on);

    // The battle screen outlives this scene's objects; the link reads null once it is gone.
    engine::NodeRef m_FightUI;
};
