/*
 * Builds an NPC's visible body out of pooled parts and gives them back when it goes. Init stores
 * the table row and the angles first, since the model and fence steps read them, and then sets the
 * name above the model. Hide undoes this and leaves the body ready for another Init. While
 * enabled, the name label turns with the camera on each Update_Camera event.
 */
#include "world/NpcObjController.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel3D.h"
#include "state/Common.h"
#include "world/GameController.h"
#include "world/WorldMath.h"
#include "world/WorldModels.h"

void NpcObjController::Awake() {
    m_TextName = engine::FindComponent<engine::TextLabel3D>(*this, "TextName");
}

void NpcObjController::OnEnable() {
    EventCenter::AddListener(EventListenerType::Update_Camera, this, &NpcObjController::UpdateNamePos);
}

void NpcObjController::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::Update_Camera, this, &NpcObjController::UpdateNamePos);
}

void NpcObjController::Init(const NpcInfoJsonItem& row, Vec3 angles) {
    // Only the address is kept, so the row must outlive its use by this body.
    json = &row;
    bornAngles = angles;
    // The model goes before the label, because it sets the modelHeight that the label's position
    // uses.
    InitMonsterModel();
    const auto type = static_cast<NpcType>(row.type);
    if (type == NpcType::Block_Npc || type == NpcType::Block_Arena)
        InitFence();
    if (m_TextName) {
        m_TextName->SetText(JsonModule::Instance()->GetLanguageStrById(row.idL_name));
        m_TextName->GetNode()->SetLocalPosition({0, modelHeight + kNameGap, 0});
    }
    UpdateNamePos();
}

void NpcObjController::InitMonsterModel() {
    const MonsterInfoJsonItem* row = JsonModule::Instance()->GetMonsterInfoJsonItemById(json->id_monster);
    if (!row)
        return;
    PoolManager* pool = PoolManager::Instance();
    if (m_ModelGO)
        pool->putPoolObj(m_ModelGO.Get(), PoolType::Model);
    engine::Node* model = WorldModels::Take(json->id_monster, GetNode());
    if (!model)
        return;
    m_ModelGO = model->Ref();
    m_Animatior = model->GetComponent<engine::Animator>();
    // The table height is for an unscaled model: a height of 2 at scale 1.5 gives 3, which puts
    // the name at 3.4.
    modelHeight = row->modelHeight * model->LocalScale().y;
    model->SetLocalEulerAngles(bornAngles);
}

void NpcObjController::InitFence() {
    // One fence per body: a repeated Init keeps the fence it has until Hide lets it go.
    if (m_GoFence)
        return;
    engine::Node* fence = PoolManager::Instance()->GetPoolObj("Fence", PoolType::Model, GetNode());
    if (!fence)
        return;
    m_GoFence = fence->Ref();
    // At yaw 90 forward becomes (1, 0, 0), so the fence stands at (-2, 0, 0), behind the NPC's
    // back.
    Vec3 forward = WorldMath::RotateYaw(Vec3::Forward(), bornAngles.y);
    fence->SetLocalPosition(forward * -kFenceBehind);
    fence->SetLocalEulerAngles(bornAngles);
}

void NpcObjController::LookAtRole(bool isTrue) {
    engine::Node* model = m_ModelGO.Get();
    if (!model)
        return;
    Vec3 from = model->LocalEulerAngles();
    // The placed yaw is the fallback, used to turn back when isTrue is false and also when there
    // is no avatar to face.
    float yaw = bornAngles.y;
    GameController* game = GameController::Instance();
    if (isTrue && game && game->role())
        yaw = WorldMath::YawTowards(model->WorldPosition(), game->role()->WorldPosition());
    float to = from.y + Common::CheckAngles({0, yaw - from.y, 0}).y;
    engine::Tweens::Rotate(model, {bornAngles.x, to, bornAngles.z}, 0.5f);
}

void NpcObjController::UpdateNamePos() {
    engine::Camera* camera = engine::Camera::Main();
    // Copying the camera's rotation, rather than aiming at its position, keeps the text parallel
    // to the screen.
    if (m_TextName && camera)
        m_TextName->GetNode()->SetWorldRotation(camera->GetNode()->WorldRotation());
}

void NpcObjController::SetAnimatior() {
    if (!m_Animatior)
        return;
    if (curState == RoleState::Idle)
        m_Animatior->SetTrigger("IdleTrigger");
    else if (lastRoleState == RoleState::Idle)
        m_Animatior->SetTrigger("RunTrigger");
}

void NpcObjController::Hide() {
    curState = RoleState::Idle;
    PoolManager* pool = PoolManager::Instance();
    if (m_ModelGO)
        pool->putPoolObj(m_ModelGO.Get(), PoolType::Model);
    if (m_GoFence)
        pool->putPoolObj(m_GoFence.Get(), PoolType::Model);
    // The references must be dropped, or the next Init would return the same model again and
    // InitFence would take the old fence for its own.
    m_ModelGO = {};
    m_GoFence = {};
    m_Animatior = nullptr;
    // The body's own node goes last, after its model and fence have been handed back.
    pool->putPoolObj(GetNode(), PoolType::GameObj);
}
