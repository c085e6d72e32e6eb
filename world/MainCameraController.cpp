/*
 * Places the main camera on a ray from a point just above the avatar and turns it to look back at
 * that point. curRayVec gives the direction and curDis the wanted distance; rotation changes the
 * first and zoom the second. CheckCameraPos turns both into a position, shortened where terrain
 * blocks the ray, and then broadcasts the update. The fight view sets the node directly and leaves
 * both values untouched.
 */
#include "world/MainCameraController.h"

#include "app/EventCenter.h"
#include "base/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Physics.h"
#include "world/GameController.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kCenterHeight = 0.5f;
constexpr float kTerrainGap = 0.2f;
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

bool IsTerrain(const engine::Node* node) {
    // The parents are searched too, so a hit on a child node below the terrain root still counts.
    for (; node; node = node->Parent())
        if (node->Name() == "Terrain")
            return true;
    return false;
}

// An angle in (-180, 180].
float Wrap(float degrees) {
    // fmod keeps the sign of its argument, so both ends need correcting: 270 becomes -90 and -180
    // becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180)
        a -= 360;
    if (a <= -180)
        a += 360;
    return a;
}

} // namespace

MainCameraController::MainCameraController() = default;

void MainCameraController::Awake() {
    ClaimInstance();
}

void MainCameraController::OnDestroy() {
    ReleaseInstance();
}

void MainCameraController::Init(engine::Node* roleTran) {
    m_RoleTran = roleTran ? roleTran->Ref() : engine::NodeRef();
    isDoing = roleTran != nullptr;
}

Vec3 MainCameraController::GetCenterPos() const {
    if (!m_RoleTran) {
        Log::Error("角色为null");
        return {};
    }
    return m_RoleTran->WorldPosition() + Vec3{0, kCenterHeight, 0};
}

float MainCameraController::Pitch() const {
    float horizontal = std::sqrt(curRayVec.x * curRayVec.x + curRayVec.z * curRayVec.z);
    return std::atan2(curRayVec.y, horizontal) * kDegrees;
}

void MainCameraController::UpdateCameraPos() {
    GameController* game = GameController::Instance();
    if (game && game->curGameState == GameState::Game && game->role())
        CheckCameraPos();
}

void MainCameraController::PlaceAlongRay(float distance) {
    Vec3 center = GetCenterPos();
    GetNode()->SetWorldPosition(center + curRayVec.Normalized() * distance);
    GetNode()->LookAt(center);
}

void MainCameraController::CheckCameraPos() {
    Vec3 center = GetCenterPos();
    std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(center, curRayVec, curDis);
    if (hit && IsTerrain(hit->node)) {
        if (curDis < kTerrainGap)
            curDis = kTerrainGap;
        // Terrain hit at 6 puts the camera at 5.8. curDis keeps the wanted 10, so the camera moves
        // back out once the ray is clear.
        PlaceAlongRay(hit->distance - kTerrainGap);
    } else {
        PlaceAlongRay(curDis);
    }
    EventCenter::BroadCast(EventListenerType::Update_Camera);
}

void MainCameraController::CameraRotation(float mouse_x, float mouse_y) {
    float pitch = Pitch();
    // The default ray (0, 3, -4) has a pitch of about 36.9 degrees; a mouse_y of 10 adds 5, giving
    // 41.9. The result is held between minAngle and maxAngle, and the ray is rebuilt at its old
    // length.
    float a = Wrap(pitch + roateSpeed * mouse_y);
    float newPitch = a < minAngle ? minAngle : (a > maxAngle ? maxAngle : a);
    float length = curRayVec.Length();
    float yaw = std::atan2(curRayVec.x, curRayVec.z) * kDegrees + roateSpeed * mouse_x;
    float p = newPitch / kDegrees;
    float y = yaw / kDegrees;
    curRayVec = Vec3{std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y)} * length;
    CheckCameraPos();
}

void MainCameraController::CameraNearFar(float changeNum) {
    if (changeNum == 0)
        return;
    curDis += changeNum;
    if (curDis > maxDis)
        curDis = maxDis;
    if (curDis < minDis)
        curDis = minDis;
    PlaceAlongRay(curDis);
}

void MainCameraController::SetFightCameraPos(Vec3 pos, bool isPositive) {
    // The two views mirror each other: x and z offsets change sign and the yaws differ by 180
    // degrees.
    if (isPositive) {
        GetNode()->SetWorldPosition(pos + Vec3{-0.05f, 1.5f, -4.24f});
        GetNode()->SetLocalEulerAngles({13.18f, -12.5f, 0});
    } else {
        GetNode()->SetWorldPosition(pos + Vec3{0.05f, 1.5f, 4.24f});
        GetNode()->SetLocalEulerAngles({13.18f, 167.5f, 0});
    }
}
