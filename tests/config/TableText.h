#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// A document's rows as text, field by field, so that two readings of a table can be compared.
class TableText {
public:
    template <class Document> static std::string Of(Document& document) {
        std::ostringstream out;
        for (auto& row : document.Rows()) {
            std::decay_t<decltype(row)>::ForEachField(row, [&out](const char* name, const auto& field) {
                out << name << '=';
                Write(out, field);
                out << ';';
            });
            out << '\n';
        }
        return out.str();
    }

private:
    template <class T> static void Write(std::ostringstream& out, const T& value) { out << value; }
    template <class T> static void Write(std::ostringstream& out, const std::vector<T>& values) {
        out << '[';
        for (const T& value : values)
            out << value << ',';
        out << ']';
    }
};
