/*
 * Builds the text of each monster from cached pieces, rewriting no more than has changed. TextOf
 * first compares the monster with the values stored in its slot; on a difference RememberMonster
 * has the text written anew and cuts it around the hit points. Assemble then joins the pieces with
 * the current hit points and the entry's data. If nothing differs, the stored text is returned as
 * it is.
 */
#include "server/battle/FightMonsterTextCache.h"

#include "state/TextAppender.h"

#include <algorithm>
#include <bit>

namespace {

// The hit points are the thirteenth '$'-separated field of a monster's battle string.
constexpr size_t kFieldsBeforeHp = 12;

} // namespace

// Whatever number the monster's text shows has to be listed here, or a change to it would leave
// the old text in use.
FightMonsterTextCache::MonsterNumbers FightMonsterTextCache::MonsterNumbersOf(const MonsterInfo& m) {
    return {m.id,
            m.id_monster,
            m.id_info,
            m.id_quality,
            m.id_stage,
            m.id_characteristic,
            m.id_character,
            static_cast<int32_t>(m.state),
            m.num_state,
            m.level,
            m.exp,
            m.maxHp,
            std::bit_cast<int32_t>(m.att),
            std::bit_cast<int32_t>(m.def),
            std::bit_cast<int32_t>(m.satt),
            std::bit_cast<int32_t>(m.sdef),
            std::bit_cast<int32_t>(m.speed)};
}

FightMonsterTextCache::EntryNumbers FightMonsterTextCache::EntryNumbersOf(const FightMonsterInfo& fm) {
    return {static_cast<int32_t>(fm.team), fm.id_pos, fm.id_fightPos, fm.isPositive ? 1 : 0, fm.curChooseId};
}

// Skills are compared by id alone, so a change of PP does not cause a rewrite. The four-iterator
// std::equal also catches lists of different length.
bool FightMonsterTextCache::SameMonster(const Entry& entry, const MonsterInfo& m) {
    const auto sameState = [](const MonsterAbStateData& a, const MonsterAbStateData& b) {
        return a.id == b.id && a.num == b.num;
    };
    const auto sameSkill = [](int32_t id, const SkillInfo& slot) { return id == slot.id; };
    return entry.monster == MonsterNumbersOf(m) &&
           std::equal(entry.abStates.begin(), entry.abStates.end(), m.listAbState.begin(),
                      m.listAbState.end(), sameState) &&
           std::equal(entry.skills.begin(), entry.skills.end(), m.listSkillInfo.begin(),
                      m.listSkillInfo.end(), sameSkill);
}

bool FightMonsterTextCache::RememberMonster(Entry& entry, const MonsterInfo& m) {
    std::string text;
    m.AppendFightData(text);
    // Steps past twelve separators. If it were two, "a$b$80$c" would give the head "a$b$" and the
    // tail "$c".
    size_t hpStart = 0;
    for (size_t field = 0; field < kFieldsBeforeHp && hpStart != std::string::npos; ++field) {
        hpStart = text.find('$', hpStart);
        hpStart = hpStart == std::string::npos ? hpStart : hpStart + 1;
    }
    const size_t hpEnd = hpStart == std::string::npos ? hpStart : text.find('$', hpStart);
    // Returns before the entry is touched, so no half-filled pieces are left.
    if (hpEnd == std::string::npos)
        return false;
    entry.monster = MonsterNumbersOf(m);
    entry.abStates = m.listAbState;
    entry.skills.clear();
    for (const SkillInfo& slot : m.listSkillInfo)
        entry.skills.push_back(slot.id);
    entry.head.assign(text, 0, hpStart);
    entry.tail.assign(text, hpEnd);
    return true;
}

// The monster's text with its hit points, then the entry's parts.
void FightMonsterTextCache::Assemble(Entry& entry, const FightMonsterInfo& fm) {
    entry.curHp = fm.monsterInfo->curHp;
    entry.entry = EntryNumbersOf(fm);
    entry.chooseInfo = fm.curChooseInfo;
    std::string& text = entry.text;
    text.clear();
    text += entry.head;
    {
        // The block ends the appender's life before the text is appended to directly again.
        TextAppender out(text);
        out.Int(entry.curHp);
    }
    text += entry.tail;
    fm.AppendEntryData(text);
}

const std::string& FightMonsterTextCache::TextOf(size_t slot, const FightMonsterInfo& fm) {
    // Growing the vector moves the entries, so a reference returned earlier must not be kept
    // across calls.
    if (slot >= m_Entries.size())
        m_Entries.resize(slot + 1);
    Entry& entry = m_Entries[slot];
    const MonsterInfo* monster = fm.monsterInfo;
    const bool monsterKept = monster != nullptr && entry.fm == &fm && SameMonster(entry, *monster);
    if (!monsterKept) {
        // A null fm marks the slot as not kept: this call uses the full text, and the next one
        // tries again.
        entry.fm = monster != nullptr && RememberMonster(entry, *monster) ? &fm : nullptr;
        if (entry.fm == nullptr) {
            entry.text = fm.GetStringFightMonsterData();
            return entry.text;
        }
    }
    if (!monsterKept || entry.curHp != monster->curHp || entry.entry != EntryNumbersOf(fm) ||
        entry.chooseInfo != fm.curChooseInfo)
        Assemble(entry, fm);
    return entry.text;
}
