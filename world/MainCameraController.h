#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "engine/core/NodeRef.h"
#include "engine/math/Vec3.h"

// The main camera: follows the avatar at a distance and angle the player changes, and keeps out
// of the terrain.
class MainCameraController : public engine::Component, public FirstInstance<MainCameraController> {
public:
    float minDis = 2;
    float maxDis = 15;
    float maxAngle = 60;
    float minAngle = 5;
    float roateSpeed = 0.5f;
    bool isDoing = false;
    Vec3 curRayVec{0, 3, -4};
    float curDis = 10;

    MainCameraController();

    void Init(engine::Node* roleTran);
    void UpdateCameraPos();
    void CheckCameraPos();
    void CameraRotation(float mouse_x, float mouse_y);
    void CameraNearFar(float changeNum);
    void SetFightCameraPos(Vec3 pos, bool isPositive);

    Vec3 GetCenterPos() const;
    // Degrees above the horizontal at which the camera looks down on the centre.
    float Pitch() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlaceAlongRay(float distance);

    engine::NodeRef m_RoleTran;
};
