/*
 * Scans a short list of rows already found before asking the table, whose rows must stay in place
 * meanwhile.
 */
#include "server/battle/BattleSkillRows.h"

#include "config/JsonModule.h"

const SkillInfoJsonItem* BattleSkillRows::Find(int32_t id) {
    for (const auto& [found, row] : m_Found) {
        if (found == id)
            return row;
    }
    const SkillInfoJsonItem* row = m_Tables.GetSkillInfoJsonItemById(id);
    if (row != nullptr)
        m_Found.emplace_back(id, row);
    return row;
}
