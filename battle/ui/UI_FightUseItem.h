#pragma once

#include "battle/ui/ItemRowList.h"
#include "engine/core/Component.h"

// The item screen of the bag button: the role's items, the selected one's name, count and
// description; an HP or revive item is given through the monster chooser.
class UI_FightUseItem : public engine::Component {
public:
    void Init();
    void CkickUse();
    void ClickClose();
    void OnFightChooseMonster(int id_monster);

    ItemRowList rows;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill() { rows.Fill(); }
    void Close();
};
