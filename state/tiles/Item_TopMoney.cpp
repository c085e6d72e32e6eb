/*
 * Keeps the gold and diamond texts in step with the role while the component is enabled. Enabling
 * subscribes Refresh to UpdateRoleInfo and disabling removes it again.
 */
#include "state/tiles/Item_TopMoney.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "state/RoleInfo.h"
#include "state/tiles/ScreenWidgets.h"

void Item_TopMoney::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateRoleInfo, this, &Item_TopMoney::Refresh);
    // Changes made while the bar was disabled were not heard, so it is redrawn at once.
    Refresh();
}

void Item_TopMoney::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateRoleInfo, this, &Item_TopMoney::Refresh);
}

void Item_TopMoney::ShowBackground(bool shown) {
    screen::SetShown(*this, "ImgBg", shown);
}

void Item_TopMoney::Refresh() {
    const RoleInfo* role = GameManager::Instance()->roleInfo.get();
    // Without a role the texts keep what they last showed.
    if (!role)
        return;
    screen::SetText(*this, "NodeGold/TextNum", std::to_string(role->gold));
    screen::SetText(*this, "NodeDiamond/TextNum", std::to_string(role->diamond));
}
