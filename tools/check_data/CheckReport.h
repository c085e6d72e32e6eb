#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The problems found in the content, one line each: "document id=N field: what is wrong".
class CheckReport {
public:
    void Add(std::string_view document, int32_t rowId, std::string_view field, std::string_view problem);
    void AddDocument(std::string_view document, std::string_view problem);

    const std::vector<std::string>& Lines() const { return m_Lines; }
    bool Empty() const { return m_Lines.empty(); }

private:
    std::vector<std::string> m_Lines;
};
