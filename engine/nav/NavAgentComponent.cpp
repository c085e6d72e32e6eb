/*
 * Keeps a node and its agent in step: the agent moves first, and the node then takes the position
 * the agent ended at, not the one asked for. AttachTo has to come first, since without an agent on
 * the mesh Move and Update do nothing.
 */
#include "engine/nav/NavAgentComponent.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

bool NavAgentComponent::AttachTo(const NavMesh& mesh) {
    m_Agent = std::make_unique<NavAgent>(mesh);
    m_Agent->SetYaw(GetNode()->LocalEulerAngles().y);
    return Warp(GetNode()->WorldPosition());
}

bool NavAgentComponent::Warp(Vec3 position) {
    if (!m_Agent || !m_Agent->Warp(position)) {
        return false;
    }
    GetNode()->SetWorldPosition(m_Agent->Position());
    return true;
}

void NavAgentComponent::Move(Vec3 offset) {
    if (!m_Agent || !m_Agent->IsOnMesh()) {
        return;
    }
    m_Agent->Move(offset);
    GetNode()->SetWorldPosition(m_Agent->Position());
}

void NavAgentComponent::Update() {
    if (!m_Agent || !m_Agent->IsOnMesh()) {
        return;
    }
    // Read before the step, because arriving ends the path inside Update; read afterwards, the
    // turn made in the last step would not reach the node.
    bool following = m_Agent->HasPath() && !m_Agent->IsStopped();
    m_Agent->Update(Time::DeltaTime());
    GetNode()->SetWorldPosition(m_Agent->Position());
    if (following) {
        Vec3 euler = GetNode()->LocalEulerAngles();
        GetNode()->SetLocalEulerAngles({euler.x, m_Agent->Yaw(), euler.z});
    }
}

} // namespace engine
