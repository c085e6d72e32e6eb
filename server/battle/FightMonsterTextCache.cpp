#include "server/battle/FightMonsterTextCache.h"

#include <algorithm>
#include <bit>

FightMonsterTextCache::Numbers FightMonsterTextCache::NumbersOf(const FightMonsterInfo& fm) {
    const MonsterInfo& m = *fm.monsterInfo;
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
            m.curHp,
            std::bit_cast<int32_t>(m.att),
            std::bit_cast<int32_t>(m.def),
            std::bit_cast<int32_t>(m.satt),
            std::bit_cast<int32_t>(m.sdef),
            std::bit_cast<int32_t>(m.speed),
            static_cast<int32_t>(fm.team),
            fm.id_pos,
            fm.id_fightPos,
            fm.isPositive ? 1 : 0,
            fm.curChooseId};
}

bool FightMonsterTextCache::Matches(const Entry& entry, const FightMonsterInfo& fm) {
    const MonsterInfo& m = *fm.monsterInfo;
    const auto sameState = [](const MonsterAbStateData& a, const MonsterAbStateData& b) {
        return a.id == b.id && a.num == b.num;
    };
    const auto sameSkill = [](int32_t id, const SkillInfo& slot) { return id == slot.id; };
    return entry.fm == &fm && entry.numbers == NumbersOf(fm) &&
           std::equal(entry.abStates.begin(), entry.abStates.end(), m.listAbState.begin(),
                      m.listAbState.end(), sameState) &&
           std::equal(entry.skills.begin(), entry.skills.end(), m.listSkillInfo.begin(),
                      m.listSkillInfo.end(), sameSkill) &&
           entry.chooseInfo == fm.curChooseInfo;
}

void FightMonsterTextCache::Remember(Entry& entry, const FightMonsterInfo& fm) {
    const MonsterInfo& m = *fm.monsterInfo;
    entry.fm = &fm;
    entry.numbers = NumbersOf(fm);
    entry.abStates = m.listAbState;
    entry.skills.clear();
    for (const SkillInfo& slot : m.listSkillInfo)
        entry.skills.push_back(slot.id);
    entry.chooseInfo = fm.curChooseInfo;
    entry.text = fm.GetStringFightMonsterData();
}

const std::string& FightMonsterTextCache::TextOf(size_t slot, const FightMonsterInfo& fm) {
    if (slot >= m_Entries.size())
        m_Entries.resize(slot + 1);
    Entry& entry = m_Entries[slot];
    if (fm.monsterInfo == nullptr) {
        entry.fm = nullptr;
        entry.text = fm.GetStringFightMonsterData();
    } else if (!Matches(entry, fm)) {
        Remember(entry, fm);
    }
    return entry.text;
}
