#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

class FightMonsterController;
class FightMonsterInfo;
class Item_FightMonsterInfo;
class Item_FightSkill;
struct SkillInfoJsonItem;

namespace engine {
class Node;
class Text;
} // namespace engine

// The battle screen: both monster panels, the round banner, the dialog line, the action menu with
// its skills and the automatic-mode button.
class UI_Fight : public engine::Component {
public:
    static constexpr int32_t kRoundTextId = 80019;
    static constexpr int32_t kChooseCountDown = 30;

    void Init(const std::vector<FightMonsterInfo*>& listFMInfo);
    void SetTextRound(int32_t round);
    void ShowRound(bool isShow);
    void ShowDialog(bool isShow);
    // Shown in the player's language, as notices are: a fixed line through its row, a formatted
    // line as its pattern already chose.
    void SetDiaLog(const std::string& text);
    void ShowMenu(bool isShow);
    void ShowCountDown(bool isShow);
    // An arena's choosing countdown loses the seconds the application was away.
    void TakeOffCountDown(float seconds);
    void UpdateChoose(FightMonsterController* ctrl);
    void UpdateAutoChoose();
    void UpdateUI();
    // The forced replacement: the switch screen, whose countdown turns the automatic mode on.
    void OpenForcedSwitch(int32_t seconds);

    void ClickAuto();
    void ClickCatch();
    void ClickSwitch();
    void ClickBag();
    void ClickRunAway();
    void ClickFightSkill(const SkillInfoJsonItem& skillInfo);

    const std::string& DialogText() const;

    engine::Node* goRound = nullptr;
    engine::Text* textRound = nullptr;
    engine::Text* textCountDown = nullptr;
    engine::Node* goEnemyName = nullptr;
    engine::Text* textEnemyName = nullptr;
    engine::Node* goAutoChoose = nullptr;
    engine::Node* goUnAutoChoose = nullptr;
    engine::Node* nodeOurInfoPanel = nullptr;
    engine::Node* nodeEnemyInfoPanel = nullptr;
    engine::Node* nodeDialog = nullptr;
    engine::Text* textDialog = nullptr;
    engine::Node* nodeMenuPanel = nullptr;
    Item_FightMonsterInfo* scOurInfo = nullptr;
    Item_FightMonsterInfo* scEnemyInfo = nullptr;
    engine::Node* goButtonCatch = nullptr;
    engine::Node* goButtonBag = nullptr;
    engine::Node* goButtonRunAway = nullptr;
    std::vector<Item_FightSkill*> listFightSkill;
    FightMonsterController* curMonsterCtrl = nullptr;
    int32_t countDown = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFightChangeHp();
    void OnSwitchOneMonsterFinish(FightMonsterInfo* fmInfo);
    void OnFightMonsterObjHide();
    void TickCountDown();
    void ShowCountDownText();
};
