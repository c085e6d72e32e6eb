/*
 * Turns world positions into screen positions measured from the centre, using the camera on its
 * own node.
 */
#include "world/UICameraController.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

UICameraController::UICameraController() = default;

void UICameraController::Awake() {
    ClaimInstance();
    m_UiCamera = GetComponent<engine::Camera>();
}

void UICameraController::OnDestroy() {
    ReleaseInstance();
}

Vec3 UICameraController::WorldToScreenPoint(Vec3 worldPos) const {
    // Falls back to the main camera when this node has none; with neither, the result is a zero
    // vector.
    engine::Camera* camera = m_UiCamera ? m_UiCamera : engine::Camera::Main();
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (!camera)
        return {};
    Vec3 point =
        camera->WorldToScreenPoint(worldPos, {static_cast<float>(width), static_cast<float>(height)});
    // On a screen 1081 wide the half is 540, so a point at x 600 gives 60.
    return {point.x - static_cast<float>(width / 2), point.y - static_cast<float>(height / 2), 0};
}
