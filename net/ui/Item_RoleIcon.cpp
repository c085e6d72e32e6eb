/*
 * Draws one icon in its unlocked or locked colour and broadcasts its index on a click; Awake wires
 * the button, Init fills in the values.
 */
#include "net/ui/Item_RoleIcon.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void Item_RoleIcon::Awake() {
    GetComponent<engine::Button>()->onClick.AddListener([this] { Click(); });
}

void Item_RoleIcon::Init(int itemIndex, const std::string& iconName, int32_t iconId, bool unlocked) {
    index = itemIndex;
    id_icon = iconId;
    unlock = unlocked;
    auto* icon = engine::FindComponent<engine::Image>(*this, "ImgIcon");
    if (!icon)
        return;
    icon->SetSprite(iconName);
    icon->SetColor(*engine::Color::FromHex(unlock ? UnlockedColor : LockedColor));
}

void Item_RoleIcon::Click() {
    AudioModule::Instance()->PlaySound(SoundType::Button_Click);
    // Sent for a locked icon too, so the listener has to check the lock itself.
    EventCenter::BroadCast(EventListenerType::ClickRoleIconItem, index);
}
