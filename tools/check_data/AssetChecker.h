#pragma once

#include "tools/check_data/CheckReport.h"

#include "config/JsonModule.h"

#include <set>
#include <string>

// Checks a packaged data folder against the tables: every species has its model package, whose
// Animator marks the blow of both attack clips; every icon, grade picture and screen picture the
// tables and tiles name is a sprite of some image package (its file present when it names one);
// and, once effect packages are built at all, every effect has its package.
class AssetChecker {
public:
    AssetChecker(const JsonModule& tables, std::string packaged, CheckReport& report)
        : m_Tables(tables), m_Packaged(std::move(packaged)), m_Report(report) {}

    void Run();

private:
    void LoadSprites();
    void CheckModels();
    void CheckSprite(std::string_view document, int32_t rowId, std::string_view field,
                     const std::string& name);
    void CheckSprites();
    void CheckEffects();

    const JsonModule& m_Tables;
    std::string m_Packaged;
    CheckReport& m_Report;
    std::set<std::string, std::less<>> m_Sprites;
};
