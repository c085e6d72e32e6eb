#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

// One icon of the icon screen: a monster type the role may take as its portrait.
class Item_RoleIcon : public engine::Component {
public:
    static constexpr const char* UnlockedColor = "#FFFFFFFF";
    static constexpr const char* LockedColor = "#C0C0C030";

    int index = -1;
    int32_t id_icon = -1;
    bool unlock = false;

    void Init(int itemIndex, const std::string& iconName, int32_t iconId, bool unlocked);
    void Click();

protected:
    void Awake() override;
};
