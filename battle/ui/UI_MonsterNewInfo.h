#pragma once

#include "engine/core/Component.h"

class MonsterInfo;

namespace engine {
class Node;
class Text;
} // namespace engine

// Greets a monster that has just joined the collection (a catch): its name, level and HP. The
// battle's part of the screen; the monster screens give it the full detail panel.
class UI_MonsterNewInfo : public engine::Component {
public:
    void Init(MonsterInfo* monster);
    void ClickClose();

    MonsterInfo* monsterInfo = nullptr;
    engine::Node* tranMonster = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void OnMonsterRelease();
    void Close();
    int m_MonsterId = 0;
};
