/*
 * Turns a screen point into a world direction from the main camera, then casts along it for the
 * first thing hit. GroundUnder builds on Through, and both give nothing without a camera or a
 * screen size.
 */
#include "world/WorldRay.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kMaxRay = 500.0f;

bool IsTerrain(const engine::Node* node) {
    // The hit may be a child of the terrain node, so the parents are searched too.
    for (; node; node = node->Parent())
        if (node->Name() == "Terrain")
            return true;
    return false;
}

} // namespace

std::optional<Vec3> WorldRay::Through(engine::Vec2 screenPosition) {
    engine::Camera* camera = engine::Camera::Main();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (!camera || width <= 0 || height <= 0)
        return std::nullopt;
    const float tanHalf = std::tan(camera->FieldOfView() * 0.5f * std::numbers::pi_v<float> / 180.0f);
    // Pixels become -1 to 1 from the screen's centre: on 1920 x 1080, x 960 gives 0 and x 1920
    // gives tanHalf * 16 / 9.
    Vec3 local{(2 * screenPosition.x / width - 1) * tanHalf * width / height,
               (2 * screenPosition.y / height - 1) * tanHalf, 1};
    return camera->GetNode()->WorldRotation().Rotate(local).Normalized();
}

std::optional<Vec3> WorldRay::GroundUnder(engine::Vec2 screenPosition) {
    std::optional<Vec3> direction = Through(screenPosition);
    engine::Camera* camera = engine::Camera::Main();
    if (!direction || !camera)
        return std::nullopt;
    std::optional<engine::RaycastHit> hit =
        engine::Physics::Raycast(camera->GetNode()->WorldPosition(), *direction, kMaxRay);
    // An object in front of the ground blocks the ray; the terrain behind it is not searched for.
    if (!hit || !IsTerrain(hit->node))
        return std::nullopt;
    return hit->point;
}
