/*
 * Keeps the mini-map camera above the avatar by changing x and z only, and converts world
 * positions into coordinates measured from the canvas centre.
 */
#include "world/MapCameraController.h"

#include "app/GameManager.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"

MapCameraController::MapCameraController() = default;

void MapCameraController::Awake() {
    ClaimInstance();
    // The mini-map is small and changes slowly; under a software renderer its view costs the
    // frame as much as the main camera's.
    if (auto* camera = GetComponent<engine::Camera>()) {
        camera->SetDrawInterval(kDrawInterval);
        camera->SetTargetSize(kTargetSide, kTargetSide);
    }
}

void MapCameraController::OnDestroy() {
    ReleaseInstance();
}

void MapCameraController::UpdateCameraPos(Vec3 rolePos) {
    Vec3 own = GetNode()->WorldPosition();
    GetNode()->SetWorldPosition({rolePos.x, own.y, rolePos.z});
}

Vec3 MapCameraController::WorldToScreenPoint(Vec3 worldPos) const {
    auto* camera = GetComponent<engine::Camera>();
    GameManager* game = GameManager::Instance();
    if (!camera || !game)
        return {};
    const engine::Vec2 canvas = game->canvasSize;
    // The projection uses the camera's own target size, but the shift uses the canvas: on a 1920
    // by 1080 canvas, point (1000, 600) becomes (40, 60). Without a camera or GameManager the
    // result is zero.
    Vec3 point = camera->WorldToScreenPoint(
        worldPos, {static_cast<float>(camera->TargetWidth()), static_cast<float>(camera->TargetHeight())});
    return {point.x - canvas.x / 2, point.y - canvas.y / 2, 0};
}
