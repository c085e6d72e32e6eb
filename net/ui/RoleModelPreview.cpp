/*
 * Shows one pooled monster model at a spot of its own and has a separate camera draw it into a
 * texture. Show fetches the new model, gives back the old one through Clear and remembers the new;
 * the centre node and its camera are made on first need and found by name afterwards.
 */
#include "net/ui/RoleModelPreview.h"

#include "app/PoolManager.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/Camera.h"

namespace {

// Far from the world map so the preview camera sees only the model.
constexpr engine::Vec3 LookAtPos{10000, 1, 0};
constexpr engine::Vec3 BornPos{10000, 1.3f, 2};
constexpr float CameraDistance = 3;
constexpr const char* CameraName = "Camera3DObject";

} // namespace

void RoleModelPreview::Show(int32_t id_monster) {
    if (id_monster == m_IdMonster && m_Model)
        return;
    engine::Node* centre = Centre();
    // Fetched before the old model is returned, so a failure leaves the current preview standing.
    engine::Node* model = PoolManager::Instance()->GetPoolMonsterModel(id_monster, centre);
    if (!model) {
        Log::Error("3D角色报错, id_monster = " + std::to_string(id_monster));
        return;
    }
    Clear();
    // A pooled model may still carry the turn of its last use.
    model->SetLocalEulerAngles({0, 0, 0});
    // Models stand on their origin; half their height down puts their middle where the camera looks.
    if (const MonsterInfoJsonItem* row = JsonModule::Instance()->GetMonsterInfoJsonItemById(id_monster))
        model->SetLocalPosition({0, -0.5f * row->modelHeight, 0});
    m_Model = model->Ref();
    m_IdMonster = id_monster;
}

void RoleModelPreview::Clear() {
    if (engine::Node* model = m_Model.Get())
        PoolManager::Instance()->putPoolObj(model, PoolType::Model);
    m_Model = {};
    m_IdMonster = -1;
}

engine::Node* RoleModelPreview::Centre() {
    engine::SceneManager& scenes = engine::FrameLoop::Current().Scenes();
    engine::Node* centre = scenes.Find(CentreName);
    if (!centre)
        centre = scenes.ActiveScene()->CreateNode(CentreName);
    // Checked apart from the centre, so a centre that the scene already holds gets a camera too.
    if (!centre->FindChild(CameraName))
        PlaceCamera(*centre);
    return centre;
}

void RoleModelPreview::PlaceCamera(engine::Node& centre) {
    centre.SetWorldPosition(LookAtPos);
    engine::Node* cameraNode = centre.CreateChild(CameraName);
    // BornPos gives only the direction, (0, 0.3, 2); scaled to length 3 it puts the camera near
    // (10000, 1.44, 2.97).
    cameraNode->SetWorldPosition(LookAtPos + (BornPos - LookAtPos).Normalized() * CameraDistance);
    cameraNode->LookAt(LookAtPos);
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    camera->SetTargetTexture(TextureName);
}
