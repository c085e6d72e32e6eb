#pragma once

#include "config/FastTableReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads a table document: an object whose member Document::kListName is a list of row objects.
// Members map to fields by exact name; a missing member (or a missing list) keeps the default,
// a member no field names is ignored. Anything of the wrong JSON type refuses the whole
// document with an error naming the table, the row and the field. A document is read by
// FastTableReader first; only what it is not sure of is read again here, the careful way.
class JsonTableReader {
public:
    template <class Document> static std::optional<Document> Read(std::string_view text, std::string& error);
    // The careful way alone, which names every error.
    template <class Document>
    static std::optional<Document> ReadChecked(std::string_view text, std::string& error);

private:
    using Json = nlohmann::json;

    static bool ReadValue(const Json& value, int32_t& field);
    static bool ReadValue(const Json& value, float& field);
    static bool ReadValue(const Json& value, std::string& field);
    static bool ReadValue(const Json& value, std::vector<int32_t>& field);
    static bool ReadValue(const Json& value, std::vector<std::string>& field);

    static const char* Expected(const int32_t&) { return "a 32-bit integer"; }
    static const char* Expected(const float&) { return "a number"; }
    static const char* Expected(const std::string&) { return "a string"; }
    static const char* Expected(const std::vector<int32_t>&) { return "an array of 32-bit integers"; }
    static const char* Expected(const std::vector<std::string>&) { return "an array of strings"; }

    static std::string Shown(const Json& value);
    static std::optional<Json> ParseObject(std::string_view text, std::string_view documentName,
                                           std::string& error);

    template <class Row> static bool ReadRow(const Json& element, Row& row, std::string& error);
};

template <class Row> bool JsonTableReader::ReadRow(const Json& element, Row& row, std::string& error) {
    if (!element.is_object()) {
        error = ": expected a row object, found " + Shown(element);
        return false;
    }
    Row::ForEachField(row, [&](const char* name, auto& field) {
        if (!error.empty()) {
            return;
        }
        auto member = element.find(name);
        if (member != element.end() && !ReadValue(*member, field)) {
            error = std::string(".") + name + ": expected " + Expected(field) + ", found " + Shown(*member);
        }
    });
    return error.empty();
}

template <class Document>
std::optional<Document> JsonTableReader::Read(std::string_view text, std::string& error) {
    if (std::optional<Document> document = FastTableReader::TryRead<Document>(text)) {
        return document;
    }
    return ReadChecked<Document>(text, error);
}

template <class Document>
std::optional<Document> JsonTableReader::ReadChecked(std::string_view text, std::string& error) {
    std::optional<Json> root = ParseObject(text, Document::kDocumentName, error);
    if (!root) {
        return std::nullopt;
    }
    Document document;
    auto list = root->find(Document::kListName);
    if (list == root->end()) {
        return document;
    }
    std::string where = std::string(Document::kDocumentName) + ": " + std::string(Document::kListName);
    if (!list->is_array()) {
        error = where + ": expected an array of rows, found " + Shown(*list);
        return std::nullopt;
    }
    document.Rows().resize(list->size());
    for (size_t index = 0; index < list->size(); ++index) {
        std::string rowError;
        if (!ReadRow((*list)[index], document.Rows()[index], rowError)) {
            error = where + "[" + std::to_string(index) + "]" + rowError;
            return std::nullopt;
        }
    }
    return document;
}
