#pragma once

#include "engine/core/Component.h"
#include "net/session/ClientMonsterModule.h"

class MonsterInfo;

// A material slot of the star page: chosen over required, an add mark until it is full; a click
// opens the chooser with the slot's candidates.
class Item_StarUseMonster : public engine::Component {
public:
    StarMaterialSlot slot;

    void Init(const StarMaterialSlot& materialSlot, const MonsterInfo& promoted);
    void Click();

protected:
    void Awake() override;

private:
    int32_t m_PromotedId = -1;
};
