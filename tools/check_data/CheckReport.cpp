#include "tools/check_data/CheckReport.h"

void CheckReport::Add(std::string_view document, int32_t rowId, std::string_view field,
                      std::string_view problem) {
    m_Lines.push_back(std::string(document) + " id=" + std::to_string(rowId) + " " + std::string(field) +
                      ": " + std::string(problem));
}

void CheckReport::AddDocument(std::string_view document, std::string_view problem) {
    m_Lines.push_back(std::string(document) + ": " + std::string(problem));
}
