/*
 * Turns JSON values into the field types of the config rows and builds the text of the errors.
 * ParseObject runs first and yields the document's root object; the templates in the header then
 * walk its rows and call the ReadValue overload that matches each field's C++ type. An overload
 * returns false without touching the field when the type or range is wrong, and the caller words
 * the error with Shown.
 */
#include "config/JsonTableReader.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

constexpr size_t kShownLength = 40;

} // namespace

bool JsonTableReader::ReadValue(const Json& value, int32_t& field) {
    // The unsigned test must come first, because is_number_integer is also true for unsigned
    // values. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check
    // below.
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return false;
        }
        field = static_cast<int32_t>(number);
        return true;
    }
    // Negative numbers land here: -2147483648 is accepted and -2147483649 refused. A number
    // written as 1.0 is a float to the parser and is refused.
    if (value.is_number_integer()) {
        auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
            return false;
        }
        field = static_cast<int32_t>(number);
        return true;
    }
    return false;
}

bool JsonTableReader::ReadValue(const Json& value, float& field) {
    if (!value.is_number()) {
        return false;
    }
    double number = value.get<double>();
    // Checked before narrowing, since casting a double outside float's range is undefined; 1e39 is
    // refused.
    if (std::fabs(number) > FLT_MAX) {
        return false;
    }
    field = static_cast<float>(number);
    return true;
}

bool JsonTableReader::ReadValue(const Json& value, std::string& field) {
    if (!value.is_string()) {
        return false;
    }
    field = value.get<std::string>();
    return true;
}

bool JsonTableReader::ReadValue(const Json& value, std::vector<int32_t>& field) {
    if (!value.is_array()) {
        return false;
    }
    // Filled aside and moved in at the end, so one bad element leaves the field as it was. An
    // empty array gives an empty vector.
    std::vector<int32_t> numbers(value.size());
    for (size_t index = 0; index < value.size(); ++index) {
        if (!ReadValue(value[index], numbers[index])) {
            return false;
        }
    }
    field = std::move(numbers);
    return true;
}

bool JsonTableReader::ReadValue(const Json& value, std::vector<std::string>& field) {
    if (!value.is_array()) {
        return false;
    }
    std::vector<std::string> texts(value.size());
    for (size_t index = 0; index < value.size(); ++index) {
        if (!ReadValue(value[index], texts[index])) {
            return false;
        }
    }
    field = std::move(texts);
    return true;
}

std::string JsonTableReader::Shown(const Json& value) {
    // Without this case the text would be "null null", the type name followed by the value.
    if (value.is_null()) {
        return "null";
    }
    // The replace handler keeps dump from throwing on invalid UTF-8 while an error is being
    // reported.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kShownLength) {
        size_t cut = kShownLength;
        // text[cut] is the first byte dropped. If a three-byte character starts at byte 39, byte
        // 40 is a continuation byte, so cut moves back to 39 and the whole character goes.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut; // never split a UTF-8 sequence
        }
        text.replace(cut, std::string::npos, "...");
    }
    return std::string(value.type_name()) + " " + text;
}

std::optional<JsonTableReader::Json>
JsonTableReader::ParseObject(std::string_view text, std::string_view documentName, std::string& error) {
    // With exceptions turned off, a syntax error comes back as a discarded value.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = std::string(documentName) + ": not a valid JSON document";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = std::string(documentName) + ": expected a document object, found " + Shown(root);
        return std::nullopt;
    }
    return root;
}
