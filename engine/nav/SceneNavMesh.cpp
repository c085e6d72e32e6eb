/*
 * Collects the box colliders below the given roots as ground or obstacles and hands them to
 * NavMesh::Build. It works on world bounds, so a turned box counts as the upright box around it: a
 * unit square turned by 45 degrees about the vertical axis covers about 1.41 by 1.41.
 */
#include "engine/nav/SceneNavMesh.h"

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

NavMeshInput SceneNavMesh::Collect(const Node& root, const NavMeshSettings& settings) {
    return Collect(std::vector<const Node*>{&root}, settings);
}

NavMeshInput SceneNavMesh::Collect(const std::vector<const Node*>& roots, const NavMeshSettings& settings) {
    NavMeshInput input;
    input.settings = settings;
    // Nothing filters duplicates, so a collider found below two of the roots is added twice.
    for (const Node* root : roots) {
        for (const BoxCollider* collider : root->GetComponentsInChildren<BoxCollider>()) {
            Bounds bounds = collider->WorldBounds();
            // Walkable boxes give only their top face, at the upper bound; their sides do not
            // become obstacles.
            if (collider->Walkable())
                input.AddGroundRectangle(bounds.min.x, bounds.min.z, bounds.max.x, bounds.max.z,
                                         bounds.max.y);
            else
                input.obstacles.push_back({bounds.min, bounds.max});
        }
    }
    return input;
}

std::unique_ptr<NavMesh> SceneNavMesh::Bake(const Node& root, const NavMeshSettings& settings) {
    return NavMesh::Build(Collect(root, settings));
}

std::unique_ptr<NavMesh> SceneNavMesh::Bake(const std::vector<const Node*>& roots,
                                            const NavMeshSettings& settings) {
    return NavMesh::Build(Collect(roots, settings));
}

} // namespace engine
