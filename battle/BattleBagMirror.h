#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FightMonsterInfo;
class ItemInfo;

// The bag as a battle leaves it, before the server says so: the server sends the bag again only
// when the battle ends, so the seal cards and items spent in a round are counted down from the
// mirror as the round's records arrive, and the battle's choosers list what is really left.
class BattleBagMirror {
public:
    // Takes from the bag what the round's records show the given monsters spent: a card per throw,
    // an item per use. A throw's record names no card, so its card is the one the thrower chose;
    // the monsters must still hold this round's choices. True when the bag changed.
    static bool CountDown(std::vector<ItemInfo>& bag, const std::vector<std::string>& listRoundData,
                          const std::vector<FightMonsterInfo*>& choosers);
};
