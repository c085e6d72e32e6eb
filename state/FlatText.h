#pragma once

#include <optional>
#include <string>
#include <string_view>

// The input of a flat-string parser: any text, or a record's optional text where missing reads as "".
class FlatText {
public:
    FlatText(std::string_view text) : m_Text(text) {}
    FlatText(const char* text) : m_Text(text) {}
    FlatText(const std::string& text) : m_Text(text) {}
    FlatText(const std::optional<std::string>& text)
        : m_Text(text ? std::string_view(*text) : std::string_view()) {}

    std::string_view View() const { return m_Text; }

private:
    std::string_view m_Text;
};
