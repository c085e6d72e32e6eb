/*
 * Fills the component registry by calling the registration function of one module after another,
 * then adds the loading screen's component directly, as it belongs to this folder.
 * ClientProgram::Run calls it before a scene is built, so the names can be resolved by then.
 */
#include "app/startup/ClientComponents.h"

#include "app/AppComponents.h"
#include "app/startup/UI_LoadingScene.h"
#include "battle/ui/BattleUiComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "features/ui/FeatureUiComponents.h"
#include "net/ui/SessionComponents.h"
#include "state/tiles/StateTileComponents.h"
#include "state/ui/StateUiComponents.h"
#include "world/WorldComponents.h"
#include "world/ui/WorldUiComponents.h"

void ClientComponents::RegisterAll() {
    RegisterAppComponents();
    RegisterSessionComponents();
    RegisterFeatureUiComponents();
    RegisterBattleUiComponents();
    RegisterStateTileComponents();
    RegisterStateUiComponents();
    RegisterWorldComponents();
    RegisterWorldUiComponents();
    engine::ComponentRegistry::Register<UI_LoadingScene>("UI_LoadingScene");
}
