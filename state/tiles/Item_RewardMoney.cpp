/*
 * Shows a money change as an icon and a signed number; an id without a row leaves the icon as it
 * was.
 */
#include "state/tiles/Item_RewardMoney.h"

#include "config/JsonModule.h"
#include "state/Common.h"
#include "state/tiles/ScreenWidgets.h"

#include <cstdlib>

std::string Item_RewardMoney::ChangeText(int32_t count) {
    if (count >= 0)
        return Common::Format("+{0}", {std::to_string(count)});
    // Widened before negating, since the lowest int32, -2147483648, has no positive counterpart in
    // 32 bits.
    return Common::Format("-{0}", {std::to_string(-static_cast<int64_t>(count))});
}

void Item_RewardMoney::Init(int32_t id_money, int32_t count) {
    if (const ItemInfoJsonItem* row = JsonModule::Instance()->GetItemInfoJsonItemById(id_money))
        screen::SetSprite(*this, "ImgIcon", row->iconName);
    screen::SetText(*this, "TextNum", ChangeText(count));
}
