#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vec2.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

// A perspective view from its node along the node's forward (+z) axis. With a target texture
// name it draws into that texture (which a UI Image can show) instead of the screen. Cameras
// draw in depth order, lowest first. While enabled, its target is a picture of the texture library
// by that name.
class Camera : public Component {
public:
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float NearPlane() const { return m_Near; }
    float FarPlane() const { return m_Far; }
    void SetClipPlanes(float nearPlane, float farPlane) {
        m_Near = nearPlane;
        m_Far = farPlane;
    }
    Color ClearColor() const { return m_ClearColor; }
    void SetClearColor(Color color) { m_ClearColor = color; }
    int Depth() const { return m_Depth; }
    void SetDepth(int depth) { m_Depth = depth; }
    const std::string& TargetTexture() const { return m_TargetTexture; }
    void SetTargetTexture(std::string name);
    // The pixel size of the target texture; 512 x 512 unless set.
    int TargetWidth() const { return m_TargetWidth; }
    int TargetHeight() const { return m_TargetHeight; }
    void SetTargetSize(int width, int height);
    // A camera with a target texture redraws it every that many drawn frames, keeping the last
    // picture between; 1 (the default) for every frame.
    int DrawInterval() const { return m_DrawInterval; }
    void SetDrawInterval(int frames) { m_DrawInterval = std::max(1, frames); }
    bool IsMain() const { return m_Main; }
    void SetMain(bool main) { m_Main = main; }

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const;
    // A world point in pixels of a view of the size, from the lower left; z is the distance in
    // front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 viewSize) const;
    // WorldToScreenPoint for many points of one view, its matrices made once.
    struct ScreenProjector {
        Matrix4 view;
        float scaleX = 1;
        float scaleY = 1;
        Vec2 viewSize;
        Vec3 operator()(Vec3 world) const;
    };
    ScreenProjector ProjectorFor(Vec2 viewSize) const;
    // How many pixels of a view that tall one world unit spans at that distance in front.
    float PixelsPerUnit(float depth, float viewHeight) const;

    // The first enabled main camera, or none.
    static Camera* Main();
    static std::vector<Camera*> ActiveCameras();

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_FieldOfView = 60;
    float m_Near = 0.3f;
    float m_Far = 1000;
    Color m_ClearColor{0.19f, 0.3f, 0.47f, 1};
    int m_Depth = 0;
    void LinkTarget() const;

    std::string m_TargetTexture;
    int m_TargetWidth = 512;
    int m_TargetHeight = 512;
    int m_DrawInterval = 1;
    bool m_Main = false;
};

} // namespace engine
