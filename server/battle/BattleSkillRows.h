#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class JsonModule;
struct SkillInfoJsonItem;

// The skill rows one battle reads, each kept once found: every round looks up the skills of the
// monsters on the field, and the table is searched row by row. A missing row is asked of the table
// again each time, so it logs as the table's own lookup does.
class BattleSkillRows {
public:
    explicit BattleSkillRows(const JsonModule& tables) : m_Tables(tables) {}

    const SkillInfoJsonItem* Find(int32_t id);

private:
    const JsonModule& m_Tables;
    std::vector<std::pair<int32_t, const SkillInfoJsonItem*>> m_Found;
};
