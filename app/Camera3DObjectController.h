#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "engine/core/NodeRef.h"
#include "engine/math/Vec3.h"

#include <cstdint>

namespace engine {
class Camera;
}

// The model camera of the monster and role screens: one species' pooled model under the centre
// (this component's node, "Cen3DObj"), far from the world, seen by a camera that draws into the
// texture "RenderTexture3DObject". Holding the right mouse button orbits the camera about the
// centre. The first controller woken is the instance.
class Camera3DObjectController : public engine::Component, public FirstInstance<Camera3DObjectController> {
public:
    static constexpr const char* kCentreName = "Cen3DObj";
    static constexpr const char* kTextureName = "RenderTexture3DObject";
    static constexpr const char* kCameraName = "Camera3DObject";
    static constexpr Vec3 lookAtPos{10000, 1, 0};
    static constexpr Vec3 bornPos{10000, 1.3f, 2};
    static constexpr float dis = 3;

    // Shows the species' model and puts the camera back in front of it; the species already shown
    // keeps its model. A species without a table row is logged and changes nothing.
    void Init(int32_t id_monster);
    // Returns the model to its pool and stops the camera drawing.
    void Clear();

    int32_t curId_monster = -1;
    // The horizontal pointer movement orbited so far, in pixels.
    float curMouse_x = 0;

    engine::Node* modelGO() const { return m_Model.Get(); }
    engine::Camera* camera() const { return m_Camera; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaceCamera();

    engine::NodeRef m_Model;
    engine::Camera* m_Camera = nullptr;
    Vec3 m_RotionTransform;
    float m_LastMouseX = 0;
};
