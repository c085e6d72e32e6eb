#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavAgent.h"

#include <memory>

namespace engine {

// Puts its node on a navigation mesh: each frame the agent steps with the frame time and the node
// takes the agent's position; while a path is followed the node also takes the agent's heading.
class NavAgentComponent : public Component {
public:
    // Places the agent at the node's position on the mesh; false when the mesh is not near it.
    bool AttachTo(const NavMesh& mesh);
    // Nothing until attached.
    NavAgent* Agent() const { return m_Agent.get(); }

    // Moves node and agent together; false (both unmoved) when the point is off the mesh.
    bool Warp(Vec3 position);
    // Slides the agent along the mesh and the node with it.
    void Move(Vec3 offset);

protected:
    void Update() override;

private:
    std::unique_ptr<NavAgent> m_Agent;
};

} // namespace engine
