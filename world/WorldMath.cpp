/*
 * Gives the world code its shared ground-plane geometry, with yaw in degrees, 0 along z and 90
 * along x.
 */
#include "world/WorldMath.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

} // namespace

float WorldMath::FlatDistance(Vec3 a, Vec3 b) {
    // Height is left out, so points above each other are 0 apart.
    return std::hypot(a.x - b.x, a.z - b.z);
}

float WorldMath::YawOf(Vec3 direction) {
    // The x before z is deliberate: (1, 0, 0) gives 90. Results run from -180 to 180.
    return std::atan2(direction.x, direction.z) * kDegrees;
}

float WorldMath::YawTowards(Vec3 from, Vec3 to) {
    return YawOf(to - from);
}

Vec3 WorldMath::RotateYaw(Vec3 v, float yawDegrees) {
    // Dividing by degrees per radian gives radians.
    float r = yawDegrees / kDegrees;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

float WorldMath::CameraYaw() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? YawOf(camera->GetNode()->Forward()) : 0.0f;
}
