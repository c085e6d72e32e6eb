#pragma once

#include "battle/ui/ItemRowList.h"
#include "engine/core/Component.h"

#include <cstdint>

// The seal card chooser of the catch button: the role's seal cards, the selected one's name, count
// and description, and the button that throws it at the enemy on the given stand.
class UI_FightChooseSealCard : public engine::Component {
public:
    static constexpr int32_t kSealCardType = 100;

    void Init(int32_t enemyStand);
    void CkickUse();
    void ClickClose();

    ItemRowList rows;
    int32_t enemy_id_pos = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill() { rows.Fill(); }
};
