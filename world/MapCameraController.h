#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

// The mini-map camera, hovering over the avatar at its own height.
class MapCameraController : public engine::Component, public FirstInstance<MapCameraController> {
public:
    MapCameraController();

    void UpdateCameraPos(Vec3 rolePos);

protected:
    void Awake() override;
    void OnDestroy() override;
};
