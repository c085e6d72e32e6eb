/*
 * Shows one pooled model at a time in front of its own camera. Awake builds the camera switched
 * off, Init swaps the model, frames it and switches the camera on, Update orbits while the button
 * is held, and Clear gives the model back. The orbit lives only in the camera node's position, so
 * PlaceCamera undoes it.
 */
#include "app/Camera3DObjectController.h"

#include "app/PoolManager.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kOrbitButton = 1;
constexpr float kOrbitDegreesPerPixel = 1;
// The share of the view's height the model fills, and the field of view's bounds.
constexpr float kFilledHeight = 0.7f;
constexpr float kMinFieldOfView = 10;
constexpr float kMaxFieldOfView = 60;
// Degrees per radian: multiplying turns radians into degrees, dividing turns degrees into radians.
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

// The point turned about the vertical axis through the centre.
Vec3 AboutVertical(Vec3 point, Vec3 centre, float degrees) {
    const float radians = degrees / kDegrees;
    const Vec3 offset = point - centre;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // A turn of 90 degrees takes the offset (0, y, 2) to (2, y, 0); the height never changes.
    return centre + Vec3{offset.x * c + offset.z * s, offset.y, -offset.x * s + offset.z * c};
}

} // namespace

void Camera3DObjectController::Awake() {
    if (!ClaimInstance())
        return;
    GetNode()->SetWorldPosition(lookAtPos);
    m_RotionTransform = GetNode()->WorldPosition();
    engine::Node* cameraNode = GetNode()->CreateChild(kCameraName);
    m_Camera = cameraNode->AddComponent<engine::Camera>();
    m_Camera->SetTargetTexture(kTextureName);
    m_Camera->SetEnabled(false);
    PlaceCamera();
}

void Camera3DObjectController::OnDestroy() {
    ReleaseInstance();
}

void Camera3DObjectController::Init(int32_t id_monster) {
    // A matching id counts only while m_Model still refers to a node; otherwise the model is
    // fetched again.
    if (!IsInstance() || (id_monster == curId_monster && m_Model))
        return;
    const MonsterInfoJsonItem* row = JsonModule::Instance()->GetMonsterInfoJsonItemById(id_monster);
    // The new model is fetched before the previous one goes back, so a failure leaves the current
    // display as it was.
    engine::Node* model = row ? PoolManager::Instance()->GetPoolMonsterModel(id_monster, GetNode()) : nullptr;
    if (!model) {
        Log::Error("3D角色报错, id_monster = " + std::to_string(id_monster));
        return;
    }
    if (engine::Node* previous = m_Model.Get())
        PoolManager::Instance()->putPoolObj(previous, PoolType::Model);
    model->SetLocalEulerAngles({0, 0, 0});
    // Models stand on their origin; half their height down puts their middle where the camera looks.
    model->SetLocalPosition({0, -0.5f * row->modelHeight, 0});
    m_Model = model->Ref();
    curId_monster = id_monster;
    PlaceCamera();
    // From its fixed distance the camera frames the model whatever the species' size.
    const float halfView = 0.5f * row->modelHeight / kFilledHeight;
    // For a modelHeight of 1.4, halfView is 1 and the angle 2 * atan(1 / 3), about 37 degrees.
    // Heights above roughly 2.4 reach the upper bound and fill more than the intended share.
    m_Camera->SetFieldOfView(
        std::clamp(2 * std::atan(halfView / dis) * kDegrees, kMinFieldOfView, kMaxFieldOfView));
    m_Camera->SetEnabled(true);
}

void Camera3DObjectController::Clear() {
    if (engine::Node* model = m_Model.Get())
        PoolManager::Instance()->putPoolObj(model, PoolType::Model);
    m_Model = {};
    curId_monster = -1;
    // Null on a controller that did not become the instance, since its Awake returns before
    // creating the camera.
    if (m_Camera)
        m_Camera->SetEnabled(false);
}

void Camera3DObjectController::PlaceCamera() {
    engine::Node* cameraNode = m_Camera->GetNode();
    // bornPos gives only the direction: its offset (0, 0.3, 2) is stretched to length 3, about (0,
    // 0.45, 2.97).
    cameraNode->SetWorldPosition(lookAtPos + (bornPos - lookAtPos).Normalized() * dis);
    cameraNode->LookAt(lookAtPos);
}

void Camera3DObjectController::Update() {
    const float mouseX = engine::Input::MousePosition().x;
    const float movement = mouseX - m_LastMouseX;
    // Recorded before any early return, so a drag never starts with a jump from movement made
    // while the button was up.
    m_LastMouseX = mouseX;
    if (!IsInstance() || !m_Model || movement == 0 || !engine::Input::GetMouseButton(kOrbitButton) ||
        engine::Input::GetMouseButtonDown(kOrbitButton))
        return;
    engine::Node* cameraNode = m_Camera->GetNode();
    cameraNode->SetWorldPosition(
        AboutVertical(cameraNode->WorldPosition(), m_RotionTransform, kOrbitDegreesPerPixel * movement));
    cameraNode->LookAt(m_RotionTransform);
    curMouse_x += movement;
}
