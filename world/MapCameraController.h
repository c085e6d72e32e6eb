#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

// The mini-map camera, hovering over the avatar at its own height.
class MapCameraController : public engine::Component, public FirstInstance<MapCameraController> {
public:
    // Frames between two pictures of the mini-map: 15 a second at 60 frames a second.
    static constexpr int kDrawInterval = 4;
    // The side of its picture in pixels: the main screen shows it 196 units across, so a larger
    // one would only be thrown away when it is drawn there.
    static constexpr int kTargetSide = 256;

    MapCameraController();

    void UpdateCameraPos(Vec3 rolePos);
    // The mini-map camera's screen point of the world position, less half the canvas, z 0.
    Vec3 WorldToScreenPoint(Vec3 worldPos) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
