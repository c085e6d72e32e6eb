/*
 * Turns integer lists into separator-joined text and back, with the empty list and the empty text
 * standing for each other.
 */
#include "server/storage/FlatText.h"

#include "server/storage/Statement.h"

#include <charconv>

namespace server {

std::string FlatText::JoinInts(const std::vector<int32_t>& values, char separator) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += separator;
        text += std::to_string(values[i]);
    }
    return text;
}

std::vector<int32_t> FlatText::SplitInts(std::string_view text, char separator) {
    std::vector<int32_t> values;
    if (text.empty())
        return values;
    for (size_t start = 0;;) {
        size_t end = text.find(separator, start);
        std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        int32_t value = 0;
        auto [stop, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Both tests are needed: the empty piece in "1__2" and a number too large for int32_t set
        // the error, while "2x" parses as 2 and only stops short of the end.
        if (error != std::errc() || stop != piece.data() + piece.size())
            throw StorageError("malformed number list in the save: " + std::string(text));
        values.push_back(value);
        if (end == std::string_view::npos)
            return values;
        start = end + 1;
    }
}

} // namespace server
