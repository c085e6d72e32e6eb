/*
 * Supplies the view and projection for drawing, maps world points to pixels, and keeps the list of
 * enabled cameras. OnEnable and OnDisable maintain that shared list, from which ActiveCameras and
 * Main choose. A camera with a target texture links it in the texture library when enabled, and
 * again when its name or size changes while enabled.
 */
#include "engine/render/Camera.h"

#include "engine/core/Node.h"
#include "engine/prefab/JsonMath.h"
#include "engine/render/TextureLibrary.h"

#include <algorithm>

namespace engine {

namespace {

// Holds plain pointers in the order the cameras were enabled; a camera must leave it before it is
// destroyed.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Matrix4 Camera::ViewMatrix() const {
    const Node* node = GetNode();
    // The node's scale is left out, so a scaled parent does not stretch the picture.
    return Matrix4::TRS(node->WorldPosition(), node->WorldRotation(), Vec3::One()).InverseAffine();
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    return Matrix4::Perspective(m_FieldOfView, aspect, m_Near, m_Far);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 viewSize) const {
    return ProjectorFor(viewSize)(world);
}

Camera::ScreenProjector Camera::ProjectorFor(Vec2 viewSize) const {
    // A view of no height takes an aspect of 1 instead of dividing by zero.
    Matrix4 projection = ProjectionMatrix(viewSize.y > 0 ? viewSize.x / viewSize.y : 1);
    return {ViewMatrix(), projection.At(0, 0), projection.At(1, 1), viewSize};
}

Vec3 Camera::ScreenProjector::operator()(Vec3 world) const {
    Vec3 point = view.TransformPoint(world);
    // A point in the camera's own plane has no projection, so it reports the view's centre with z
    // 0.
    if (point.z == 0)
        return {viewSize.x / 2, viewSize.y / 2, 0};
    // The result runs from -1 to 1 across the view: 0.5 in a view 800 wide gives (0.5 + 1) * 0.5 *
    // 800 = 600. Behind the camera the negative z mirrors x and y, so check z before using them.
    float x = scaleX * point.x / point.z;
    float y = scaleY * point.y / point.z;
    return {(x + 1) * 0.5f * viewSize.x, (y + 1) * 0.5f * viewSize.y, point.z};
}

float Camera::PixelsPerUnit(float depth, float viewHeight) const {
    // Only the vertical scale is used, hence the aspect of 1. With a scale of 2, a view 600 tall
    // and depth 10, a unit spans 300 * 2 / 10 = 60 pixels. The depth must not be zero.
    return viewHeight / 2 * ProjectionMatrix(1).At(1, 1) / depth;
}

Camera* Camera::Main() {
    // The list is sorted, so among several main cameras the lowest depth wins.
    for (Camera* camera : ActiveCameras())
        if (camera->m_Main)
            return camera;
    return nullptr;
}

std::vector<Camera*> Camera::ActiveCameras() {
    std::vector<Camera*> cameras = Enabled();
    // Sorts a copy; the stable sort keeps cameras of equal depth in the order they were enabled.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->m_Depth < b->m_Depth; });
    return cameras;
}

void Camera::SetTargetTexture(std::string name) {
    m_TargetTexture = std::move(name);
    // While disabled only the name is stored; OnEnable links it later.
    if (IsActiveAndEnabled())
        LinkTarget();
}

void Camera::SetTargetSize(int width, int height) {
    m_TargetWidth = std::clamp(width, 1, Texture::MaxSide);
    m_TargetHeight = std::clamp(height, 1, Texture::MaxSide);
    if (IsActiveAndEnabled())
        LinkTarget();
}

void Camera::LinkTarget() const {
    if (!m_TargetTexture.empty())
        TextureLibrary::Instance().LinkRenderTarget(m_TargetTexture, m_TargetWidth, m_TargetHeight);
}

void Camera::OnEnable() {
    Enabled().push_back(this);
    LinkTarget();
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

void Camera::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "fieldOfView", m_FieldOfView);
    ReadSetting(settings, "near", m_Near);
    ReadSetting(settings, "far", m_Far);
    ReadSetting(settings, "clearColor", m_ClearColor);
    ReadSetting(settings, "depth", m_Depth);
    // Read before SetTargetSize below, so an enabled camera links the new name with the new size.
    ReadSetting(settings, "targetTexture", m_TargetTexture);
    ReadSetting(settings, "main", m_Main);
    // Starts from the current size, so a missing member changes nothing; fractions are cut off,
    // 256.9 becoming 256.
    Vec2 size{static_cast<float>(m_TargetWidth), static_cast<float>(m_TargetHeight)};
    ReadSetting(settings, "targetSize", size);
    SetTargetSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void Camera::SaveSettings(nlohmann::json& settings) const {
    settings["fieldOfView"] = m_FieldOfView;
    settings["near"] = m_Near;
    settings["far"] = m_Far;
    settings["clearColor"] = m_ClearColor;
    settings["depth"] = m_Depth;
    settings["targetTexture"] = m_TargetTexture;
    settings["main"] = m_Main;
    settings["targetSize"] = Vec2(static_cast<float>(m_TargetWidth), static_cast<float>(m_TargetHeight));
}

} // namespace engine
