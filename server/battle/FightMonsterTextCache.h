#pragma once

#include "state/FightMonsterInfo.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The picture texts of a battle's monsters, each kept with the values it was written from. A round
// sends a picture of a dozen texts of some twenty numbers each; most come out unchanged from one
// picture to the next (the monsters waiting off the field), and of the others mostly the hit points
// or the entry's stand and choice change. Those parts are written anew on their own; the rest of the
// monster's text is written by the monster itself whenever one of its other values changes.
class FightMonsterTextCache {
public:
    // The monster's text exactly as FightMonsterInfo::GetStringFightMonsterData writes it. `slot` is
    // the monster's place in the order the caller walks the battle's monsters.
    const std::string& TextOf(size_t slot, const FightMonsterInfo& fm);

private:
    // The monster's numbers its text shows, hit points aside, floats by their bits (the text of -0
    // differs from that of 0).
    using MonsterNumbers = std::array<int32_t, 17>;
    // The entry's: team, slot, stand, sign of the stand, choice.
    using EntryNumbers = std::array<int32_t, 5>;

    struct Entry {
        const FightMonsterInfo* fm = nullptr;
        MonsterNumbers monster{};
        std::vector<MonsterAbStateData> abStates;
        std::vector<int32_t> skills;
        // The monster's text cut around its hit points: up to the separator before them, and from
        // the separator after them.
        std::string head;
        std::string tail;
        int32_t curHp = 0;
        EntryNumbers entry{};
        std::string chooseInfo;
        std::string text;
    };

    static MonsterNumbers MonsterNumbersOf(const MonsterInfo& monster);
    static EntryNumbers EntryNumbersOf(const FightMonsterInfo& fm);
    static bool SameMonster(const Entry& entry, const MonsterInfo& monster);
    // False when the monster's text has not the fields of a battle string; it is then not kept.
    static bool RememberMonster(Entry& entry, const MonsterInfo& monster);
    static void Assemble(Entry& entry, const FightMonsterInfo& fm);

    std::vector<Entry> m_Entries;
};
