/*
 * Ties the component classes of the feature screens to the text names by which prefabs refer to
 * them. It is a plain list run by one explicit call, so a new component needs its own line here.
 */
#include "features/ui/FeatureUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "features/ui/Ctrl_DailyGiftItem.h"
#include "features/ui/Item_ArenaBox.h"
#include "features/ui/Item_ArenaGrade.h"
#include "features/ui/Item_ArenaRank.h"
#include "features/ui/Item_DailyMission.h"
#include "features/ui/Item_DailyWeek.h"
#include "features/ui/SuperScrollView.h"
#include "features/ui/TextCountDown.h"
#include "features/ui/UI_AdConfirm.h"
#include "features/ui/UI_Arena.h"
#include "features/ui/UI_Mission.h"

// The strings are the prefab side of the bond: renaming a class needs no change to its string,
// while changing a string means changing the prefabs that use it.
void RegisterFeatureUiComponents() {
    engine::ComponentRegistry::Register<Ctrl_DailyGiftItem>("Ctrl_DailyGiftItem");
    engine::ComponentRegistry::Register<Item_ArenaBox>("Item_ArenaBox");
    engine::ComponentRegistry::Register<Item_ArenaGrade>("Item_ArenaGrade");
    engine::ComponentRegistry::Register<Item_ArenaRank>("Item_ArenaRank");
    engine::ComponentRegistry::Register<Item_DailyMission>("Item_DailyMission");
    engine::ComponentRegistry::Register<Item_DailyWeek>("Item_DailyWeek");
    engine::ComponentRegistry::Register<SuperScrollView>("SuperScrollView");
    engine::ComponentRegistry::Register<TextCountDown>("TextCountDown");
    engine::ComponentRegistry::Register<UI_AdConfirm>("UI_AdConfirm");
    engine::ComponentRegistry::Register<UI_Arena>("UI_Arena");
    engine::ComponentRegistry::Register<UI_Mission>("UI_Mission");
}
