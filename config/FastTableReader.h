#pragma once

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The quick way to read a table document, with simdjson: it gives the document JsonTableReader
// would give, or nothing whenever it is not sure (a wrong type, a duplicate member, text simdjson
// refuses). JsonTableReader then reads the text again the careful way and names what is wrong.
class FastTableReader {
public:
    template <class Document> static std::optional<Document> TryRead(std::string_view text);

private:
    using Element = simdjson::dom::element;
    using Members = std::vector<std::pair<std::string_view, Element>>;

    static bool Parse(std::string_view text, Element& root);
    // The root's member of that name; false when it is missing, true with no list when it appears
    // more than once or is not an array.
    static bool FindList(Element root, std::string_view name, std::optional<simdjson::dom::array>& list);
    static bool ReadMembers(Element element, Members& members);
    static bool HasDuplicateNames(const Members& members);

    static bool ReadValue(Element value, int32_t& field);
    static bool ReadValue(Element value, float& field);
    static bool ReadValue(Element value, std::string& field);
    static bool ReadValue(Element value, std::vector<int32_t>& field);
    static bool ReadValue(Element value, std::vector<std::string>& field);

    template <class Row> static bool ReadRow(Element element, Row& row, Members& members);
};

template <class Row> bool FastTableReader::ReadRow(Element element, Row& row, Members& members) {
    if (!ReadMembers(element, members)) {
        return false;
    }
    // Members usually come in field order, so the search starts after the last one found.
    size_t cursor = 0;
    size_t found = 0;
    bool read = true;
    Row::ForEachField(row, [&](const char* name, auto& field) {
        const std::string_view wanted(name);
        for (size_t step = 0; read && step < members.size(); ++step) {
            const size_t at = (cursor + step) % members.size();
            if (members[at].first == wanted) {
                read = ReadValue(members[at].second, field);
                cursor = at + 1;
                ++found;
                return;
            }
        }
    });
    // Members no field names are ignored, but a field named twice takes the last value: that, the
    // careful reader decides.
    return read && (found == members.size() || !HasDuplicateNames(members));
}

template <class Document> std::optional<Document> FastTableReader::TryRead(std::string_view text) {
    Element root;
    if (!Parse(text, root)) {
        return std::nullopt;
    }
    Document document;
    std::optional<simdjson::dom::array> list;
    if (!FindList(root, Document::kListName, list)) {
        return document;
    }
    if (!list) {
        return std::nullopt;
    }
    document.Rows().resize(list->size());
    Members members;
    size_t index = 0;
    for (Element element : *list) {
        if (!ReadRow(element, document.Rows()[index++], members)) {
            return std::nullopt;
        }
    }
    return document;
}
