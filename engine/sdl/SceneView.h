#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vec3.h"
#include "engine/sdl/MeshPass.h"

#include <string>
#include <vector>

namespace engine {

// One camera's view of the scene, as the renderer needs it.
struct CameraView {
    Matrix4 view;
    // Built by the renderer from these and the target's aspect.
    float fieldOfView = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    Color clearColor = Color::Black();
    bool clear = true;
    // Empty: the window. Otherwise the name of a render texture, made at the given size.
    std::string targetTexture;
    int targetWidth = 512;
    int targetHeight = 512;
};

// Text floating at a point of the scene, always facing the camera; its height in world units.
struct LabelDraw {
    Vec3 position;
    std::string text;
    Color color = Color::White();
    float worldHeight = 0.5f;
};

struct SceneDrawList {
    std::vector<CameraView> cameras;
    std::vector<MeshDraw> meshes;
    std::vector<LabelDraw> labels;
};

} // namespace engine
