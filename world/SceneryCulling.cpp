/*
 * Switches terrain pieces on and off by their flat distance from a centre. Collect must run first
 * and again when the terrain is rebuilt, because the other two methods only walk the list it made.
 */
#include "world/SceneryCulling.h"

#include "engine/core/Node.h"
#include "world/WorldMath.h"

namespace {

// Groups whose children stay shown wherever the avatar is: the ground and its patches.
bool AlwaysShown(const engine::Node& group) {
    return group.Name() == "Ground" || group.Name() == "Regions" || group.Name() == "Paths";
}

} // namespace

void SceneryCulling::Collect(engine::Node& terrain) {
    m_Pieces.clear();
    for (const auto& group : terrain.Children()) {
        if (AlwaysShown(*group))
            continue;
        for (const auto& piece : group->Children()) {
            // These groups nest one level deeper, so their parts are listed singly and a long wall
            // can be partly hidden.
            if (group->Name() == "Walls" || group->Name() == "Water")
                for (const auto& part : piece->Children())
                    m_Pieces.push_back(part->Ref());
            else
                m_Pieces.push_back(piece->Ref());
        }
    }
}

void SceneryCulling::ShowAround(Vec3 center) {
    for (const engine::NodeRef& piece : m_Pieces)
        if (engine::Node* node = piece.Get())
            node->SetActive(WorldMath::FlatDistance(node->WorldPosition(), center) <= kShowDistance);
}

void SceneryCulling::ShowAll() {
    for (const engine::NodeRef& piece : m_Pieces)
        if (engine::Node* node = piece.Get())
            node->SetActive(true);
}
