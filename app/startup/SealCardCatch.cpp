#include "app/startup/SealCardCatch.h"

#include "app/GameManager.h"
#include "config/ItemInfoJson.h"
#include "state/Define.h"
#include "state/RoleInfo.h"

#include <string>

namespace {

constexpr int32_t kSealCardType = static_cast<int32_t>(ItemType::sealcard);

// The chooser's row of the strongest card held: its rows list the owned seal cards in bag order,
// and the battle counts the thrown ones down.
int StrongestRow() {
    int row = 0;
    int best = -1;
    float strongest = 0;
    for (const ItemInfo& item : GameManager::Instance()->roleInfo->listItemInfo) {
        if (!item.infoJson || item.infoJson->itemType != kSealCardType || item.num <= 0)
            continue;
        if (best < 0 || item.infoJson->value > strongest) {
            best = row;
            strongest = item.infoJson->value;
        }
        ++row;
    }
    return best;
}

} // namespace

void SealCardCatch::Choose(Context& context) {
    const int row = StrongestRow();
    // The chooser keeps its last row, so the first row is clicked too.
    if (row >= 0 && context.screens.Shown("UI_FightChooseSealCard"))
        context.screens.Click("UI_FightChooseSealCard/ScrollView/Viewport/Content/Row" + std::to_string(row));
    AutoplayCatchGoal::Choose(context);
}
