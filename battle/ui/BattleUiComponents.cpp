/*
 * Ties fifteen component classes of the battle to text names in the engine's registry, so that a
 * class can be found from a name stored in data. It keeps no state of its own and has one function
 * to call, which must run before anything looks up one of these names.
 */
#include "battle/ui/BattleUiComponents.h"

#include "battle/ui/EffectController.h"
#include "battle/ui/Effect_SealController.h"
#include "battle/ui/FightAllActionController.h"
#include "battle/ui/FightController.h"
#include "battle/ui/FightFinishUI.h"
#include "battle/ui/FightMonsterController.h"
#include "battle/ui/Item_AbState.h"
#include "battle/ui/Item_FightMonsterInfo.h"
#include "battle/ui/Item_FightSkill.h"
#include "battle/ui/LevelUpSkillController.h"
#include "battle/ui/UI_Fight.h"
#include "battle/ui/UI_FightChooseMonster.h"
#include "battle/ui/UI_FightChooseSealCard.h"
#include "battle/ui/UI_FightSwitchMonster.h"
#include "battle/ui/UI_FightUseItem.h"
#include "engine/core/ComponentRegistry.h"

// The names are separate literals that the compiler does not check against the classes. Renaming a
// class leaves its registered name as it was, while changing a literal breaks data that still uses
// the old one. A new component needs both its include above and a line here.
void RegisterBattleUiComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<FightController>("FightController");
    ComponentRegistry::Register<FightAllActionController>("FightAllActionController");
    ComponentRegistry::Register<LevelUpSkillController>("LevelUpSkillController");
    ComponentRegistry::Register<FightMonsterController>("FightMonsterController");
    ComponentRegistry::Register<EffectController>("EffectController");
    ComponentRegistry::Register<Effect_SealController>("Effect_SealController");
    ComponentRegistry::Register<UI_Fight>("UI_Fight");
    ComponentRegistry::Register<Item_FightMonsterInfo>("Item_FightMonsterInfo");
    ComponentRegistry::Register<Item_FightSkill>("Item_FightSkill");
    ComponentRegistry::Register<Item_AbState>("Item_AbState");
    ComponentRegistry::Register<UI_FightSwitchMonster>("UI_FightSwitchMonster");
    ComponentRegistry::Register<UI_FightChooseSealCard>("UI_FightChooseSealCard");
    ComponentRegistry::Register<UI_FightUseItem>("UI_FightUseItem");
    ComponentRegistry::Register<UI_FightChooseMonster>("UI_FightChooseMonster");
    ComponentRegistry::Register<FightFinishUI>("FightFinishUI");
}
