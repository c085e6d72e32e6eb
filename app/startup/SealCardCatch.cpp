#include "app/startup/SealCardCatch.h"

#include "app/GameManager.h"
#include "config/ItemInfoJson.h"
#include "state/Define.h"
#include "state/RoleInfo.h"

#include <string>

namespace {

constexpr int32_t kSealCardType = static_cast<int32_t>(ItemType::sealcard);

struct Pick {
    int row = -1;
    int32_t id = -1;
};

// The chooser's row of the strongest card still held: its rows list the owned seal cards in bag
// order.
Pick Strongest(const std::map<int32_t, int32_t>& thrown) {
    int row = 0;
    Pick best;
    float strongest = 0;
    for (const ItemInfo& item : GameManager::Instance()->roleInfo->listItemInfo) {
        if (!item.infoJson || item.infoJson->itemType != kSealCardType || item.num <= 0)
            continue;
        const auto used = thrown.find(item.id);
        const bool held = used == thrown.end() || item.num > used->second;
        if (held && (best.row < 0 || item.infoJson->value > strongest)) {
            best = {row, item.id};
            strongest = item.infoJson->value;
        }
        ++row;
    }
    return best;
}

} // namespace

void SealCardCatch::BeginMeeting(Context& context) {
    m_Thrown.clear();
    AutoplayCatchGoal::BeginMeeting(context);
}

void SealCardCatch::Choose(Context& context) {
    const Pick pick = Strongest(m_Thrown);
    // The chooser keeps its last row, so the first row is clicked too.
    if (pick.row >= 0 && context.screens.Shown("UI_FightChooseSealCard"))
        context.screens.Click("UI_FightChooseSealCard/ScrollView/Viewport/Content/Row" +
                              std::to_string(pick.row));
    const int before = Throws();
    AutoplayCatchGoal::Choose(context);
    if (Throws() > before && pick.id >= 0)
        ++m_Thrown[pick.id];
}
