#include "app/startup/ClientComponents.h"

#include "app/AppComponents.h"
#include "app/startup/UI_LoadingScene.h"
#include "battle/ui/BattleUiComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "features/ui/FeatureUiComponents.h"
#include "net/ui/SessionComponents.h"

void ClientComponents::RegisterAll() {
    RegisterAppComponents();
    RegisterSessionComponents();
    RegisterFeatureUiComponents();
    RegisterBattleUiComponents();
    engine::ComponentRegistry::Register<UI_LoadingScene>("UI_LoadingScene");
}
