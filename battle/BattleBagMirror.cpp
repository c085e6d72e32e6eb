/*
 * Works out from each round record which item its actor spent and takes one of it from the bag.
 * SpentItem splits "actor|code|content" and finds the actor among the choosers; a catch code leads
 * to the card in that chooser's own choice, while an item code is itself the item's id. Other
 * codes, unknown actors and unreadable numbers spend nothing.
 */
#include "battle/BattleBagMirror.h"

#include "battle/BattleRecord.h"

#include "state/Common.h"
#include "state/Define.h"
#include "state/FightMonsterInfo.h"
#include "state/ItemModule.h"
#include "state/MonsterInfo.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// Records come from the wire: a piece that is no number is no item spent, not a failure.
std::optional<int32_t> ToInt(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12a" stops at the a and is refused, as is a value too
    // large for int32_t.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

const FightMonsterInfo* Chooser(const std::vector<FightMonsterInfo*>& choosers, int32_t id) {
    const auto found = std::ranges::find_if(choosers, [id](const FightMonsterInfo* entry) {
        return entry && entry->monsterInfo && entry->monsterInfo->id == id;
    });
    return found == choosers.end() ? nullptr : *found;
}

// The card of a chosen throw, "{stand}_{card}".
std::optional<int32_t> ChosenCard(const FightMonsterInfo& chooser) {
    if (chooser.curChooseId != static_cast<int32_t>(SpecialId::Catch))
        return std::nullopt;
    const std::vector<std::string> pieces = Common::StringToListString(chooser.curChooseInfo, '_');
    // With the choice "-1_5" the card is 5; a choice that does not split into two pieces names
    // none.
    return pieces.size() == 2 ? ToInt(pieces[1]) : std::nullopt;
}

std::optional<int32_t> SpentItem(const std::vector<FightMonsterInfo*>& choosers, const std::string& record) {
    const std::vector<std::string> parts = Common::StringToListString(record, '|');
    const std::optional<int32_t> actor = parts.size() >= 3 ? ToInt(parts[0]) : std::nullopt;
    const std::optional<int32_t> code = parts.size() >= 3 ? ToInt(parts[1]) : std::nullopt;
    const FightMonsterInfo* chooser = actor ? Chooser(choosers, *actor) : nullptr;
    if (!chooser || !code)
        return std::nullopt;
    if (*code == static_cast<int32_t>(SpecialId::Catch))
        return ChosenCard(*chooser);
    if (BattleRecord::IsItemCode(*code))
        return code;
    return std::nullopt;
}

} // namespace

bool BattleBagMirror::CountDown(std::vector<ItemInfo>& bag, const std::vector<std::string>& listRoundData,
                                const std::vector<FightMonsterInfo*>& choosers) {
    bool changed = false;
    // TakeItem stands before the ||, so it runs for each spent item even once changed is true; the
    // other order would stop counting after the first change.
    for (const std::string& record : listRoundData)
        if (const std::optional<int32_t> item = SpentItem(choosers, record))
            changed = ItemModule::TakeItem(bag, *item, 1) || changed;
    return changed;
}
