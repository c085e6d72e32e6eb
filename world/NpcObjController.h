#pragma once

#include "engine/core/Component.h"
#include "engine/core/NodeRef.h"
#include "engine/math/Vec3.h"
#include "state/DefineClient.h"

struct NpcInfoJsonItem;

namespace engine {
class Animator;
class TextLabel3D;
} // namespace engine

// The pooled body of an NPC: its monster model, its name over its head and, for a block, the
// fence behind it.
class NpcObjController : public engine::Component {
public:
    static constexpr float kFenceBehind = 2.0f;
    static constexpr float kNameGap = 0.4f;

    const NpcInfoJsonItem* json = nullptr;
    float modelHeight = 0;
    Vec3 bornAngles;
    RoleState curState = RoleState::Idle;
    RoleState lastRoleState = RoleState::Idle;

    void Init(const NpcInfoJsonItem& json, Vec3 angles);
    void InitMonsterModel();
    void InitFence();
    void LookAtRole(bool isTrue);
    void UpdateNamePos();
    void SetAnimatior();
    void Hide();

    engine::Node* modelGO() const { return m_ModelGO.Get(); }
    engine::Node* goFence() const { return m_GoFence.Get(); }
    engine::TextLabel3D* textName() const { return m_TextName; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::NodeRef m_ModelGO;
    engine::NodeRef m_GoFence;
    engine::Animator* m_Animatior = nullptr;
    engine::TextLabel3D* m_TextName = nullptr;
};
