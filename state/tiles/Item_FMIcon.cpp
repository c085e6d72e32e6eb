/*
 * Shows or hides the marker by type; the sprite is set only when shown, so a hidden marker keeps
 * its last one.
 */
#include "state/tiles/Item_FMIcon.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

void Item_FMIcon::Init(int type) {
    const bool shown = type == kRoleTeam || type == kArenaTeam;
    GetNode()->SetActive(shown);
    if (auto* img = GetComponent<engine::Image>(); img && shown)
        img->SetSprite(type == kRoleTeam ? "quan_hong" : "quan_lan");
}
