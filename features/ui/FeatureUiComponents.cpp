#include "features/ui/FeatureUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "features/ui/UI_AdConfirm.h"

void RegisterFeatureUiComponents() {
    engine::ComponentRegistry::Register<UI_AdConfirm>("UI_AdConfirm");
}
