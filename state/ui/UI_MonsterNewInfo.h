#pragma once

#include "app/NewMonsterScreen.h"
#include "engine/core/Component.h"

#include <cstdint>

class Item_PanelMonster;
class MonsterInfo;

// The monster panel for one new monster (after an exchange or a catch); it follows the collection
// and closes once its monster has left it.
class UI_MonsterNewInfo : public engine::Component, public NewMonsterScreen {
public:
    // Opens the screen for the monster; the exchange's reply calls it.
    static void Show(const MonsterInfo& monster);

    void Init(const MonsterInfo& monster) override;
    void Close();
    Item_PanelMonster* Panel() const { return m_Panel; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void OnRelease();

    Item_PanelMonster* m_Panel = nullptr;
};
