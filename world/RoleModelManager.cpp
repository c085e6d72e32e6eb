/*
 * Dresses a role model by switching children on and off under fixed attachment nodes. Start
 * applies the outfit once, and SetRoleType can be called again at any time with the same result,
 * since it sets the state of each child it visits. The table below holds the whole outfit, so
 * changing a piece means changing its row.
 */
#include "world/RoleModelManager.h"

#include "engine/core/Node.h"

#include <string>

namespace {

struct Attachment {
    const char* mountedPath;
    const char* plainPath;
    // Compared with the child's exact name: in the right hand w_axe_A stays on and its siblings go
    // off.
    const char* shown;
};

// The rig's bones, first under the mount, then the plain rig; "null" shows no child.
const Attachment kAttachments[] = {
    {"Bone_mount/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 Head/HEAD_CONTAINER",
     "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 Head/HEAD_CONTAINER", "Head_01a"},
    {"NodeBody", "NodeBody", "Body_01a"},
    {"Bone_mount/Bip001/Bip001 Pelvis/Bip001 Spine/Backpack_container",
     "Bip001/Bip001 Pelvis/Bip001 Spine/Backpack_container", "null"},
    {"Bone_mount/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 R Hand/R_hand_container",
     "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 R Hand/R_hand_container", "w_axe_A"},
    {"Bone_mount/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 L Hand/L_hand_container",
     "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 L Hand/L_hand_container", "null"},
    {"Bone_mount/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 L Hand/L_shield_container",
     "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 L Hand/L_shield_container", "null"},
    {"NodeHorse", "NodeHorse", "TT_Horse_A"},
};

} // namespace

void RoleModelManager::Start() {
    SetRoleType(RoleType::Infantry1);
}

// Every role type wears the same outfit.
void RoleModelManager::SetRoleType(RoleType) {
    for (const Attachment& attachment : kAttachments) {
        engine::Node* node = GetNode()->Find(attachment.mountedPath);
        // The plain path is tried only when the mounted one is not found, so one table serves both
        // rigs.
        if (!node)
            node = GetNode()->Find(attachment.plainPath);
        // A model lacking this attachment is left as it is there, and the other rows still apply.
        if (!node)
            continue;
        for (const auto& child : node->Children())
            child->SetActive(child->Name() == attachment.shown);
    }
}
