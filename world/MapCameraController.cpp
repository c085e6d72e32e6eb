#include "world/MapCameraController.h"

#include "engine/core/Node.h"

MapCameraController::MapCameraController() = default;

void MapCameraController::Awake() {
    ClaimInstance();
}

void MapCameraController::OnDestroy() {
    ReleaseInstance();
}

void MapCameraController::UpdateCameraPos(Vec3 rolePos) {
    Vec3 own = GetNode()->WorldPosition();
    GetNode()->SetWorldPosition({rolePos.x, own.y, rolePos.z});
}
