#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {
class Camera;
}

// The interface camera's conversions, for screens that point at things of the world (the guide).
class UICameraController : public engine::Component, public FirstInstance<UICameraController> {
public:
    UICameraController();

    // The camera's screen point of the world position less half the screen (integer halves), z 0:
    // a position relative to the screen centre.
    Vec3 WorldToScreenPoint(Vec3 worldPos) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Camera* m_UiCamera = nullptr;
};
