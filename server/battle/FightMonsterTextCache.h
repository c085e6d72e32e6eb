#pragma once

#include "state/FightMonsterInfo.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The picture texts of a battle's monsters, each kept with the values it was written from. A round
// sends a picture of a dozen texts of some twenty numbers each, and most of them (the monsters
// waiting off the field) come out unchanged from one picture to the next: comparing the values
// costs a fraction of writing the digits.
class FightMonsterTextCache {
public:
    // The monster's text exactly as FightMonsterInfo::GetStringFightMonsterData writes it. `slot` is
    // the monster's place in the order the caller walks the battle's monsters.
    const std::string& TextOf(size_t slot, const FightMonsterInfo& fm);

private:
    // The monster's and the entry's numbers the text shows, floats by their bits (the text of -0
    // differs from that of 0).
    using Numbers = std::array<int32_t, 23>;

    struct Entry {
        const FightMonsterInfo* fm = nullptr;
        Numbers numbers{};
        std::vector<MonsterAbStateData> abStates;
        std::vector<int32_t> skills;
        std::string chooseInfo;
        std::string text;
    };

    static Numbers NumbersOf(const FightMonsterInfo& fm);
    static bool Matches(const Entry& entry, const FightMonsterInfo& fm);
    static void Remember(Entry& entry, const FightMonsterInfo& fm);

    std::vector<Entry> m_Entries;
};
