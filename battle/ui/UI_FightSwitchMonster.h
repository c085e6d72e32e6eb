#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

class FightMonsterInfo;

namespace engine {
class Node;
class Text;
} // namespace engine

// The switch screen: the local role's six team slots; by choice (a switch action) or forced (the
// replacement of a fallen monster, with a countdown and no close button).
class UI_FightSwitchMonster : public engine::Component {
public:
    static constexpr int32_t kByChoice = 0;
    static constexpr int32_t kForced = 1;
    static constexpr int32_t kSlots = 6;

    void Init(int32_t type);
    void InitByDieSwitch(int32_t type, int32_t time, std::function<void()> action);
    void ClickClose();
    // The fight button of a tile.
    void ClickFight(const FightMonsterInfo& entry);

    engine::Text* textCountDown = nullptr;
    engine::Node* tranContent = nullptr;
    engine::Node* goButtonClose = nullptr;
    std::vector<engine::Node*> listItem;
    int32_t type = kByChoice;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

private:
    void OnSwitchFightState();
    void FillTile(engine::Node* tile, int place, FightMonsterInfo* entry);
    void TickCountDown();
    void Close();

    int32_t m_CountDown = 0;
    double m_LostFocusAt = -1;
    std::function<void()> m_OnTimeout;
};
