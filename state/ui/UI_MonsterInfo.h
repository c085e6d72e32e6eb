#pragma once

#include "engine/core/Component.h"

#include <cstdint>

class Item_PanelMonster;
class MonsterInfo;

// A monster's details: the monster panel and the release action; it closes once a release has
// taken its monster out of the collection.
class UI_MonsterInfo : public engine::Component {
public:
    void Init(const MonsterInfo& monster);
    void ClickRelease();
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
