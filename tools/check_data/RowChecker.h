#pragma once

#include "tools/check_data/CheckReport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonModule;

// Checks the fields of one row: packed texts through the game's own parsers, and every id they name.
class RowChecker {
public:
    RowChecker(const JsonModule& tables, CheckReport& report, std::string_view document, int32_t rowId)
        : m_Tables(tables), m_Report(report), m_Document(document), m_RowId(rowId) {}

    enum class Target { Language, Skill, Item, Dialog, Button, Npc, Nature, Species, Effect, Transmit };

    void Id(std::string_view field, Target target, int32_t id);
    void Text(std::string_view field, int32_t id) { Id(field, Target::Language, id); }
    // A '_'-list of ids of one table.
    void IdList(std::string_view field, Target target, const std::string& text);
    // '|'-entries of at least `width` '_'-numbers whose first names a row of the target.
    void Entries(std::string_view field, Target target, const std::string& text, size_t width);
    void ItemList(std::string_view field, const std::string& text);
    void Numbers(std::string_view field, const std::string& text, size_t count);
    void Floats(std::string_view field, const std::string& text);
    void Position(std::string_view field, const std::string& text);
    void Colour(std::string_view field, const std::string& text);
    void InSet(std::string_view field, int32_t value, const std::vector<int32_t>& allowed);

private:
    bool Exists(Target target, int32_t id) const;
    void Problem(std::string_view field, const std::string& problem);
    // Runs a parse, reporting a malformed number instead of ending the check.
    template <class Parse> bool Parses(std::string_view field, const std::string& text, Parse parse);

    const JsonModule& m_Tables;
    CheckReport& m_Report;
    std::string_view m_Document;
    int32_t m_RowId;
};
