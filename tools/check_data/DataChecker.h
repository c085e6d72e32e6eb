#pragma once

#include "tools/check_data/CheckReport.h"

#include "config/JsonModule.h"

#include <string>

// Checks the twenty table documents of a folder (NAME.json each): that every document reads into
// its rows, that every id a row names exists, that every packed text field parses, and that no
// language row lacks a text. Given a packaged data folder too, it also checks that the models,
// sprites and effects the tables name were built (AssetChecker).
class DataChecker {
public:
    explicit DataChecker(std::string directory, std::string packaged = "");

    const CheckReport& Run();

private:
    template <class Document> void Load(std::vector<typename Document::Row>& list);
    template <class Row> void CheckUniqueIds(std::string_view document, const std::vector<Row>& rows);
    void CheckRows();
    void CheckMonsters();
    void CheckSkillsAndItems();
    void CheckNpcsAndDialogs();
    void CheckProgression();
    void CheckLanguage();

    std::string m_Directory;
    std::string m_Packaged;
    JsonModule m_Tables;
    CheckReport m_Report;
};
